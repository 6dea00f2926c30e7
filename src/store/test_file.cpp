// Status, report figures and whole-file reads of a test's state file.
#include "store/test_file.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/little_endian.h"

namespace qx::store {

namespace {

// The builder leaves both halves of the result at -1; only a report or an expiry changes it.
constexpr std::int32_t kNoResult = -1;

bool anything_tried(const StateHeader& header) {
    const int n = std::clamp<int>(header.count(), 0, kMaxProblems);
    for (int k = 1; k <= n; ++k) {
        if (header.tries(k) > 0) return true;
    }
    return false;
}

bool time_used(const StateHeader& header) {
    if (header.seconds_used() != 0) return true;
    return header.minutes_given() != 0 && header.minutes() != header.minutes_given();
}

}  // namespace

const char* status_name(TestStatus status) {
    switch (status) {
        case TestStatus::ready: return "ready";
        case TestStatus::in_progress: return "in progress";
        case TestStatus::finished: return "finished";
        case TestStatus::expired: return "expired";
    }
    return "";
}

TestStatus test_status(const StateHeader& header) {
    const bool ended = header.mark() == mark::kFinished ||
                       (header.mark() == mark::kCollected && header.result() != kNoResult);
    if (ended) return header.seconds_left() > 0 ? TestStatus::finished : TestStatus::expired;
    if (!anything_tried(header) && !time_used(header)) return TestStatus::ready;
    return TestStatus::in_progress;
}

bool is_test_file(const StateHeader& header) {
    return header.mark() != mark::kTutorial && read_u16(header.bytes, header_field::kDemoFlag) == 0;
}

bool sat_with_virtual_clock(const StateHeader& header) {
    return header.bytes[header_field::kClockMark] == kVirtualClockMark;
}

void mark_virtual_clock(StateHeader& header) { header.bytes[header_field::kClockMark] = kVirtualClockMark; }

int counted_score(const StateHeader& header, int problem) {
    return header.tries(problem) > 0 ? header.score(problem) : 0;
}

ReportTotal report_total(const StateHeader& header) {
    ReportTotal figures;
    // The header's arrays hold 35 problems; a count beyond them reports those.
    const int n = std::clamp<int>(header.count(), 0, kMaxProblems);
    if (n == 0) return figures;
    double total = 0;
    for (int k = 1; k <= n; ++k) total += counted_score(header, k);
    figures.total_score = total / n;
    figures.overall_result = static_cast<std::int32_t>(figures.total_score / n * 100);
    return figures;
}

TestSummary summarize_test(const StateHeader& header) {
    TestSummary summary;
    std::string id = header.text(header_field::kId, 10);
    id.erase(id.find_last_not_of(' ') + 1);
    summary.id = id;
    summary.student = header.text(header_field::kStudent, 80);
    summary.class_name = header.text(header_field::kTutorial, 80);
    summary.spec = header.text(header_field::kSelection, kHeaderSize - header_field::kSelection);
    summary.date = header.text(header_field::kDate, 21);
    summary.status = test_status(header);
    summary.minutes_left = std::max<int>(header.minutes(), 0);
    summary.total_score = report_total(header).total_score;
    const int n = std::clamp<int>(header.count(), 0, kMaxProblems);
    for (int k = 1; k <= n; ++k) {
        summary.problems.push_back({header.key(k), header.tries(k), counted_score(header, k)});
    }
    return summary;
}

void mark_finished(StateHeader& header) {
    header.set_result(report_total(header).overall_result);
    header.set_mark(mark::kFinished);
}

StateHeader read_whole_state_file(const std::string& path) {
    platform::FileContents contents = platform::read_whole_file(platform::system_files(), path, kMaxStateFileSize);
    using Status = platform::FileContents::Status;
    switch (contents.status) {
        case Status::read: break;
        case Status::cannot_open: throw FatalError(format_text("%s: cannot be opened.", path.c_str()));
        case Status::not_a_file: throw FatalError(format_text("%s: not a file.", path.c_str()));
        case Status::too_large: throw FatalError(format_text("%s: larger than a state file.", path.c_str()));
        case Status::read_failed:
            throw FatalError(format_text("%s: cannot be read: %s.", path.c_str(), std::strerror(contents.error)));
    }
    if (!complete_state_image(contents.bytes)) {
        throw FatalError(format_text("%s: not a whole state file (cut short, or fewer records than its header counts).",
                                     path.c_str()));
    }
    StateHeader header;
    std::copy_n(contents.bytes.begin(), kHeaderSize, header.bytes.begin());
    return header;
}

void lock_test_file(StateFile& state) {
    switch (state.hold_lock()) {
        case platform::LockOutcome::link: throw FatalError(format_text(kTestLinkMessage, state.path().c_str()));
        case platform::LockOutcome::in_use: throw FatalError(format_text(kTestInUseMessage, state.path().c_str()));
        case platform::LockOutcome::locked:
        case platform::LockOutcome::missing:
        case platform::LockOutcome::not_a_file:
        case platform::LockOutcome::failed: break;
    }
}

void write_state_header(StateFile& state, const StateHeader& header) {
    state.header() = header;
    state.write_header();
}

}  // namespace qx::store
