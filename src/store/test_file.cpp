// Status, report figures and whole-file reads of a test's state file.
#include "store/test_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/errors.h"
#include "platform/file_handle.h"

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
    FileHandle file = open_file(path, "rb");
    if (!file) throw FatalError(format_text("%s: cannot be opened.", path.c_str()));
    StateHeader header;
    if (std::fread(header.bytes.data(), 1, kHeaderSize, file.get()) != kHeaderSize) {
        throw FatalError(format_text("%s: too short for a state file header.", path.c_str()));
    }
    const int count = header.count();
    if (count < 0 || count > kMaxProblems) {
        throw FatalError(format_text("%s: the header counts %d problems.", path.c_str(), count));
    }
    std::vector<std::uint8_t> record(kRecordSize);
    for (int k = 1; k <= count; ++k) {
        std::fseek(file.get(), static_cast<long>(k) * static_cast<long>(kRecordSize), SEEK_SET);
        if (std::fread(record.data(), 1, kRecordSize, file.get()) != kRecordSize) {
            throw FatalError(format_text("%s: the record of problem %d is missing.", path.c_str(), k));
        }
    }
    return header;
}

void write_state_header(const std::string& path, const StateHeader& header) {
    StateFile file(path);
    file.header() = header;
    file.write_header();
}

}  // namespace qx::store
