// The checks of a collected test against the teacher's record, one function per kind of fault.
#include "test_checks.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/errors.h"
#include "store/course_fingerprint.h"
#include "store/test_file.h"
#include "regrade.h"

namespace qx::tool {

namespace {

namespace fs = std::filesystem;
namespace field = store::header_field;
namespace layout = lang::store_layout;

// The header's fields that mktest wrote and no sitting changes, by the name a reason gives.
struct HeaderField {
    const char* name;
    std::size_t offset;
    std::size_t size;
};
constexpr HeaderField kMadeFields[] = {
    {"ID", field::kId, 10},
    {"student", field::kStudent, 80},
    {"class", field::kTutorial, 80},
    {"specification", field::kSelection, field::kTutorial - field::kSelection},
    {"permissions", field::kCalculator, 3},
    {"date", field::kDate, 21},
    {"problem count", field::kCount, 2},
};

// The variables the student's sitting writes (the responses, the grading's message and
// result, the routine's scratch texts, the part reached); every other one is the problem's.
constexpr std::string_view kSittingVariables[] = {"response", "old_response", "message", "result", "part",
                                                  "buff1",    "buff2",        "buff3",   "buff4",  "buff5"};

bool written_by_sitting(std::string_view name) {
    return std::find(std::begin(kSittingVariables), std::end(kSittingVariables), name) != std::end(kSittingVariables);
}

int problem_count(const store::StateHeader& header) { return std::clamp<int>(header.count(), 0, store::kMaxProblems); }

store::StateHeader header_of(const store::StateImage& image) {
    store::StateHeader header;
    std::copy_n(image.begin(), store::kHeaderSize, header.bytes.begin());
    return header;
}

bool same_bytes(const store::StateHeader& a, const store::StateHeader& b, std::size_t offset, std::size_t size) {
    return std::equal(a.bytes.begin() + static_cast<long>(offset), a.bytes.begin() + static_cast<long>(offset + size),
                      b.bytes.begin() + static_cast<long>(offset));
}

// The problem's variables that differ between two blocks, by name.
std::vector<std::string> changed_variables(const lang::VariableStore& now, const lang::VariableStore& made) {
    std::vector<std::string> names;
    for (const lang::StoreVariable& variable : lang::kStoreVariables) {
        if (written_by_sitting(variable.name)) continue;
        const bool text = variable.type == 3;
        const bool same = text ? now.text(variable.offset) == made.text(variable.offset)
                               : now.bytes[variable.offset] == made.bytes[variable.offset] &&
                                     (variable.type != 1 || now.key() == made.key());
        if (!same) names.emplace_back(variable.name);
    }
    return names;
}

std::string joined(const std::vector<std::string>& words, const char* between) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? between : "") + words[i];
    return text;
}

// Whether the file holds the same problems as `made`: the same keys and problem texts.
bool same_problems(const store::StateImage& file, const store::StateImage& made) {
    const store::StateHeader a = header_of(file), b = header_of(made);
    if (a.count() != b.count()) return false;
    for (int k = 1; k <= problem_count(a); ++k) {
        if (a.key(k) != b.key(k) || !changed_variables(problem_block(file, k), problem_block(made, k)).empty()) {
            return false;
        }
    }
    return true;
}

// The ID of another test of the record whose problems the file holds: a copy of that test.
std::optional<std::string> copied_from(const TestRecord& record, const ReadTest& test, const std::string& own_id) {
    for (const auto& [id, recorded] : record.tests()) {
        if (id == own_id) continue;
        const auto made = record.made_image(id);
        if (made && same_problems(test.image, *made)) return id;
    }
    return std::nullopt;
}

// Figures no sitting writes: tries other than 0, 1 or 2, a score outside 0..100, a score
// without a try or without a response, more time left than the test was given.
void impossible_values(const ReadTest& test, const store::StateHeader* made, std::vector<std::string>& reasons) {
    const store::StateHeader& h = test.header;
    for (int k = 1; k <= problem_count(h); ++k) {
        const int tries = h.tries(k), score = h.score(k);
        if (tries < 0 || tries > 2) reasons.push_back(format_text("problem %d: %d tries", k, tries));
        if (tries > 0 && (score < 0 || score > 100)) reasons.push_back(format_text("problem %d: score %d", k, score));
        const bool untried_score = score == 0 || score == store::kNeverGraded;
        if (tries == 0 && (made ? score != made->score(k) : !untried_score)) {
            reasons.push_back(format_text("problem %d: a score without a try", k));
        }
        if (tries > 0 && problem_block(test.image, k).text(layout::kOldResponse).empty()) {
            reasons.push_back(format_text("problem %d: a score without a response", k));
        }
    }
    if (h.seconds_left() > h.minutes_given() * 60) reasons.push_back("more time left than given");
}

// The time given is what mktest gave and extend added since.
void time_given(const store::StateHeader& header, const RecordedTest& recorded, std::vector<std::string>& reasons) {
    const int recorded_minutes = recorded.minutes_made + recorded.minutes_added;
    if (header.minutes_given() != recorded_minutes) {
        reasons.push_back(format_text("%d minutes given, the record has %d", header.minutes_given(), recorded_minutes));
    }
}

// A file behind what the last collect saw (less time used, fewer tries, or a try graded
// since with another score): an older copy handed in again, perhaps to undo a wrong try.
void rolled_back(const store::StateHeader& header, const RecordedTest& recorded, std::vector<std::string>& reasons) {
    if (!recorded.last_seen) return;
    const SeenProgress& seen = *recorded.last_seen;
    const SeenProgress now = progress_of(header);
    bool older = now.seconds_used < seen.seconds_used;
    for (std::size_t k = 0; k < seen.tries.size(); ++k) {
        const bool gone = k >= now.tries.size() || now.tries[k] < seen.tries[k];
        const bool regraded = !gone && now.tries[k] == seen.tries[k] && now.scores[k] != seen.scores[k];
        older = older || gone || regraded;
    }
    if (older) reasons.push_back("older than the file an earlier collect read");
}

// The place of a file as the record names places: its path from the record's folder.
std::string place_of(const std::string& file, const TestRecord& record) {
    std::error_code error;
    const fs::path base = fs::absolute(record.base(), error).lexically_normal();
    return fs::absolute(file, error).lexically_normal().lexically_relative(base).string();
}

void in_anothers_place(const ReadTest& test, const TestRecord& record, const std::string& id,
                       std::vector<std::string>& reasons) {
    const std::string place = place_of(test.file, record);
    for (const auto& [other, recorded] : record.tests()) {
        if (other != id && recorded.place == place) {
            reasons.push_back(format_text("in the place of ID %s's test", other.c_str()));
        }
    }
}

// The marks the tutor keeps in the header for the operator: the course a test was made from
// and a sitting on a virtual clock. A header without them reads as made from the recorded
// course and sat on the real clock.
// The course a test file says it was made from; nothing for a file made without a fingerprint.
std::optional<std::uint64_t> header_course_fingerprint(const store::StateHeader& header) {
    const std::uint64_t fingerprint = header.course_fingerprint();
    if (fingerprint == store::kNoFingerprint) return std::nullopt;
    return fingerprint;
}
bool header_sat_with_virtual_clock(const store::StateHeader& header) { return store::sat_with_virtual_clock(header); }

void header_marks(const store::StateHeader& header, const RecordedTest& recorded, std::vector<std::string>& reasons) {
    const auto fingerprint = header_course_fingerprint(header);
    if (fingerprint && *fingerprint != recorded.fingerprint) reasons.push_back("made from another course");
    if (header_sat_with_virtual_clock(header)) reasons.push_back("sat with a virtual clock");
}

}  // namespace

std::string check_text(const std::vector<std::string>& reasons) { return reasons.empty() ? "ok" : joined(reasons, "; "); }

std::string test_id(const store::StateHeader& header) {
    std::string id = header.text(field::kId, 10);
    id.erase(id.find_last_not_of(' ') + 1);
    return id;
}

lang::VariableStore problem_block(const store::StateImage& image, int k) {
    lang::VariableStore block;
    const std::size_t at = static_cast<std::size_t>(k) * store::kRecordSize;
    if (at + store::kRecordSize > image.size()) return block;
    store::ProblemRecord record;
    std::copy_n(image.begin() + static_cast<long>(at), store::kRecordSize, record.begin());
    store::unpack_problem(record, block);
    return block;
}

std::string graded_response(const store::StateImage& image, const store::StateHeader& header, int k) {
    const lang::VariableStore block = problem_block(image, k);
    if (header.tries(k) >= 2) return std::string(block.text(layout::kResponse));
    if (header.tries(k) == 1) return std::string(block.text(layout::kOldResponse));
    return "";
}

TestChecker::TestChecker() = default;
TestChecker::~TestChecker() = default;

Regrader* TestChecker::regrader_for(const TestRecord& record, std::uint64_t fingerprint,
                                    std::vector<std::string>& reasons) {
    const std::string path = record.course_path(fingerprint);
    const auto it = regraders_.find(path);
    if (it != regraders_.end()) {
        if (!it->second) reasons.push_back("the record's course is missing or changed; not regraded");
        return it->second.get();
    }
    std::unique_ptr<Regrader>& regrader = regraders_[path];
    fs::path index = path;
    index.replace_extension(".inx");
    const auto course = platform::read_whole_file(platform::system_files(), path, std::size_t{64} << 20);
    const auto index_bytes = platform::read_whole_file(platform::system_files(), index.string(), std::size_t{64} << 20);
    const bool intact = course.status == platform::FileContents::Status::read &&
                        index_bytes.status == platform::FileContents::Status::read &&
                        course_fingerprint_of(course.bytes, index_bytes.bytes) == fingerprint;
    if (intact) {
        try {
            regrader = std::make_unique<Regrader>(path);
        } catch (const FatalError&) {
            regrader.reset();
        }
    }
    if (!regrader) reasons.push_back("the record's course is missing or changed; not regraded");
    return regrader.get();
}

std::vector<std::string> TestChecker::check(const ReadTest& test, const TestRecord* record) {
    std::vector<std::string> reasons;
    if (!record) {
        reasons.push_back("no teacher's record");
        impossible_values(test, nullptr, reasons);
        return reasons;
    }
    const std::string id = test_id(test.header);
    const RecordedTest* recorded = record->find(id);
    const auto made = recorded ? record->made_image(id) : std::nullopt;
    if (!made) {
        reasons.push_back(format_text(recorded ? "the record has lost the test of ID %s" : "ID %s is not in the record",
                                      id.c_str()));
        if (const auto original = copied_from(*record, test, id)) {
            reasons.push_back(format_text("a copy of the test made for ID %s", original->c_str()));
        }
        impossible_values(test, nullptr, reasons);
        return reasons;
    }
    const store::StateHeader made_header = header_of(*made);
    std::vector<std::string> changed;
    for (const HeaderField& f : kMadeFields) {
        if (!same_bytes(test.header, made_header, f.offset, f.size)) changed.emplace_back(f.name);
    }
    const int count = std::min(problem_count(test.header), problem_count(made_header));
    for (int k = 1; k <= count; ++k) {
        if (test.header.key(k) != made_header.key(k)) {
            reasons.push_back(format_text("problem %d is problem %d, made as %d", k, test.header.key(k), made_header.key(k)));
        }
    }
    if (!changed.empty()) reasons.push_back(joined(changed, ", ") + " changed since the test was made");
    // Tests of a course without random draws are all alike: only a file that is not its own
    // student's test is looked for among the others.
    if (!same_problems(test.image, *made)) {
        if (const auto original = copied_from(*record, test, id)) {
            reasons.push_back(format_text("a copy of the test made for ID %s", original->c_str()));
        }
    }
    in_anothers_place(test, *record, id, reasons);
    const auto [taken, first] = taken_.try_emplace(record->folder() + "\n" + id, test.file);
    if (!first) reasons.push_back(format_text("the same test as %s", taken->second.c_str()));
    impossible_values(test, &made_header, reasons);
    time_given(test.header, *recorded, reasons);
    rolled_back(test.header, *recorded, reasons);
    header_marks(test.header, *recorded, reasons);

    Regrader* regrader = nullptr;
    bool asked = false;
    for (int k = 1; k <= count; ++k) {
        const lang::VariableStore now = problem_block(test.image, k);
        lang::VariableStore block = problem_block(*made, k);
        const int tries = test.header.tries(k);
        if (tries >= 1 && tries <= 2 && !asked) {
            regrader = regrader_for(*record, recorded->fingerprint, reasons);
            asked = true;
        }
        if (tries >= 1 && tries <= 2 && regrader) {
            try {
                const int graded = regrader->replay(block, tries, std::string(now.text(layout::kOldResponse)),
                                                    std::string(now.text(layout::kResponse)));
                if (graded != test.header.score(k)) {
                    reasons.push_back(format_text("problem %d: graded %d, the file has %d", k, graded, test.header.score(k)));
                }
            } catch (const FatalError&) {
                reasons.push_back(format_text("problem %d: its grading routine fails", k));
                block = problem_block(*made, k);
            }
        }
        const std::vector<std::string> names = changed_variables(now, block);
        if (!names.empty()) reasons.push_back(format_text("problem %d: %s changed", k, joined(names, ", ").c_str()));
    }
    return reasons;
}

}  // namespace qx::tool
