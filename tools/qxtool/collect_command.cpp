// qxtool collect PATH... [--csv FILE] [--db FILE] [--record DIR] [--all] [--dry-run] [--again]
// [--report DIR]: the results of a class's tests, as CSV and in the gradebook, each checked
// against the teacher's record; the tests that have ended (and with --all every one) are then
// marked collected, and the others left open for their students. A file that cannot be read
// is named and left as it is, and the others are collected all the same. The results are kept
// before anything is marked: the CSV is written to a temporary, the gradebook committed, the
// CSV renamed into place (or written to stdout), and only then are the files marked, each in
// turn with the tutor through its lock, and the record told what was seen and collected. A
// failure of any of these marks nothing and leaves the old CSV.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <map>
#include <memory>
#include <set>

#include "commands.h"
#include "csv.h"
#include "gradebook.h"
#include "options.h"
#include "output.h"
#include "platform/errors.h"
#include "platform/file_handle.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "store/test_file.h"
#include "class_report.h"
#include "test_checks.h"
#include "test_record.h"

namespace qx::tool {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "tutorial.fil";
constexpr const char* kColumns[] = {"file", "id", "student", "class", "spec", "date", "status", "minutes_left", "total",
                                    "check"};

int usage() {
    std::fputs("usage: qxtool collect PATH... [--csv FILE] [--db FILE] [--record DIR] [--all] [--dry-run] [--again] "
               "[--report DIR]\n",
               stderr);
    return 2;
}

// A message naming a file: its bytes as qxtool prints texts, so that a name holding control
// bytes never reaches the terminal as they stand.
void say(const char* format, const std::string& file) {
    std::fputs(printable_message(format_text(format, file.c_str())).c_str(), stderr);
}

// The same for a file and a text of the system's (a reason, a time), which is no format.
void say(const std::string& file, const std::string& text) {
    std::fputs(printable_message(file + text).c_str(), stderr);
}

struct Collection {
    std::vector<CollectedTest> tests;
    std::vector<store::StateHeader> headers;       // as read, for the marking
    std::vector<const TestRecord*> records;         // each test's record, or null
    std::map<std::string, std::unique_ptr<TestRecord>> record_folders;
    TestChecker checker;
    bool failed = false;
};

// What a folder holds is a test's own file only when it is a file named "tutorial.fil": a link
// of that name (to a file out of the folder, or anywhere) is named and skipped, never read or
// written through, and a folder that a stopped writer left (a batch of tests never moved into
// place) is skipped unread.
void search_folder(const std::string& path, Collection& collection, std::vector<std::string>& found) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code unreadable;
        const bool link = it->is_symlink(unreadable);
        if (!link && platform::is_leftover(name) && it->is_directory(unreadable)) {
            say("%s: left by a stopped writer; skipped.\n", it->path().string());
            it.disable_recursion_pending();
        } else if (name == kRecordFolderName) {
            // The teacher's record holds the tests as made, which are no student's.
            it.disable_recursion_pending();
        } else if (name == kFileName && link) {
            say("%s: a symbolic link; skipped.\n", it->path().string());
            collection.failed = true;
        } else if (name == kFileName && it->is_regular_file(unreadable)) {
            found.push_back(it->path().string());
        }
    }
    if (error) {
        say(path, ": " + error.message() + ".\n");
        collection.failed = true;
    }
}

// A folder is searched through for state files, in name order; a file is taken as it is, but
// never through a link: its marking would write wherever the link points.
std::vector<std::string> state_files(const std::string& path, Collection& collection) {
    std::error_code error;
    const fs::file_status own = fs::symlink_status(path, error);
    if (fs::is_symlink(own) && fs::is_regular_file(path, error)) {
        say("%s: a symbolic link; skipped.\n", path);
        collection.failed = true;
        return {};
    }
    if (fs::is_regular_file(path, error)) return {path};
    if (!fs::is_directory(path, error)) {
        // Something else in its place (a pipe, a device, a symlink loop) is named as such.
        say(fs::exists(own) ? "%s: not a state file or folder.\n" : "%s: no such file or folder.\n", path);
        collection.failed = true;
        return {};
    }
    std::vector<std::string> found;
    search_folder(path, collection, found);
    std::sort(found.begin(), found.end());
    return found;
}

// The whole file, as one reading; a file that is not a whole state file is named as
// read_whole_state_file names it.
store::StateImage read_image(const std::string& file) {
    platform::FileContents contents =
        platform::read_whole_file(platform::system_files(), file, store::kMaxStateFileSize);
    if (contents.status != platform::FileContents::Status::read || !store::complete_state_image(contents.bytes)) {
        store::read_whole_state_file(file);
        throw FatalError(format_text("%s: changed while being read.", file.c_str()));
    }
    return std::move(contents.bytes);
}

// The record a file is checked against: --record, else the first ".record" in the file's
// folder or one above it, up to the folder the PATH given stands in.
const TestRecord* record_of(const std::string& file, const std::string& path, const std::optional<std::string>& named,
                            Collection& collection) {
    std::optional<std::string> folder = named;
    if (!folder) {
        std::error_code error;
        const fs::path given = fs::absolute(path, error).lexically_normal();
        const fs::path top = fs::is_directory(given, error) ? given.parent_path() : given.parent_path().parent_path();
        folder = TestRecord::find_for(fs::path(file).parent_path().empty() ? "." : fs::path(file).parent_path().string(),
                                      top.string());
    }
    if (!folder) return nullptr;
    std::unique_ptr<TestRecord>& record = collection.record_folders[*folder];
    if (!record) record = std::make_unique<TestRecord>(*folder);
    return record.get();
}

std::vector<std::string> responses_of(const store::StateImage& image, const store::StateHeader& header) {
    std::vector<std::string> responses;
    const int n = std::clamp<int>(header.count(), 0, store::kMaxProblems);
    for (int k = 1; k <= n; ++k) responses.push_back(platform::escape_text(graded_response(image, header, k)));
    return responses;
}

void read_test(const std::string& file, bool again, const TestRecord* record, Collection& collection) {
    try {
        ReadTest test{file, read_image(file), {}};
        std::copy_n(test.image.begin(), store::kHeaderSize, test.header.bytes.begin());
        // A tutorial worked through in the same folder has no student or time to collect.
        if (test.header.mark() == store::mark::kTutorial) {
            say("%s: a tutorial, not a test; skipped.\n", file);
            return;
        }
        if (test.header.mark() == store::mark::kCollected && !again) {
            say("%s: collected already; skipped.\n", file);
            return;
        }
        const std::string check = check_text(collection.checker.check(test, record));
        collection.tests.push_back(CollectedTest{file, store::summarize_test(test.header), check,
                                                 responses_of(test.image, test.header)});
        collection.headers.push_back(test.header);
        collection.records.push_back(record);
    } catch (const FatalError& error) {
        std::fprintf(stderr, "%s\n", printable_message(error.what()).c_str());
        collection.failed = true;
    }
}

std::string csv_text(const std::vector<CollectedTest>& tests) {
    std::size_t most = 0;
    for (const CollectedTest& test : tests) most = std::max(most, test.summary.problems.size());
    std::vector<std::string> columns(std::begin(kColumns), std::end(kColumns));
    for (std::size_t k = 1; k <= most; ++k) {
        columns.push_back("problem_" + std::to_string(k));
        columns.push_back("score_" + std::to_string(k));
    }
    std::string text = csv_line(columns);
    for (const CollectedTest& test : tests) {
        const store::TestSummary& s = test.summary;
        std::vector<std::string> row = {test.file, s.id, s.student, s.class_name, s.spec, s.date,
                                        store::status_name(s.status), std::to_string(s.minutes_left),
                                        total_text(s.total_score), test.check};
        for (std::size_t k = 0; k < most; ++k) {
            const bool drawn = k < s.problems.size();
            row.push_back(drawn ? std::to_string(s.problems[k].key) : "");
            row.push_back(drawn ? std::to_string(s.problems[k].score) : "");
        }
        for (std::string& cell : row) cell = spreadsheet_cell(cell);
        text += csv_line(row);
    }
    return text;
}

// A collect writes its CSV starting with its header line; a file standing at --csv that does
// not (the gradebook, a course or a test named by mistake) is never written over.
constexpr std::string_view kCsvStart = "file,id,";

void refuse_other_file(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status)) return;
    if (fs::is_symlink(status)) {
        throw FatalError(format_text("%s: a symbolic link; the CSV is not written through one.", path.c_str()));
    }
    std::string start(kCsvStart.size(), '\0');
    std::size_t got = 0;
    if (fs::is_regular_file(status)) {
        const FileHandle file = open_file(path, "rb");
        if (file) got = std::fread(start.data(), 1, start.size(), file.get());
    }
    start.resize(got);
    if (!fs::is_regular_file(status) || (got > 0 && start != kCsvStart)) {
        throw FatalError(format_text("%s: not a CSV that collect wrote; it is not written over.", path.c_str()));
    }
}

// The CSV file's new version, written in full before the gradebook is touched and put in place
// only after it has committed.
class CsvFile {
public:
    CsvFile(const std::string& path, const std::string& text) : path_(path) {
        refuse_other_file(path);
        // A collect stopped before its rename left its temporary; the CSV has no other writer.
        platform::remove_leftovers(platform::system_files(), path);
        replacement_.emplace(platform::system_files(), path);
        check(replacement_->write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
    }
    void put_in_place() { check(replacement_->commit()); }

private:
    void check(const std::optional<platform::ReplaceFailure>& failure) const {
        if (failure) {
            throw FatalError(format_text("%s: cannot be written: %s; nothing is marked collected.", path_.c_str(),
                                         platform::replace_failure_text(*failure).c_str()));
        }
    }

    std::string path_;
    std::optional<platform::FileReplacement> replacement_;
};

// Only a file that still holds what was recorded is marked: a test written to since (a
// student still at it) keeps its header, and is named. The test's lock is held from that
// reading to the marking; a test whose tutor holds it (a student sitting it) is named and
// left as it is, so that no save of the student's ever meets the collect.
bool mark_collected(const CollectedTest& test, store::StateHeader header, Collection& collection) {
    store::StateFile file(test.file);
    if (file.hold_lock() == platform::LockOutcome::in_use) {
        say("%s: in use (a tutor has the test open); not marked collected.\n", test.file);
        collection.failed = true;
        return false;
    }
    try {
        if (store::read_whole_state_file(test.file).bytes != header.bytes) {
            say("%s: changed while being collected; not marked.\n", test.file);
            collection.failed = true;
            return false;
        }
        header.set_mark(store::mark::kCollected);
        store::write_state_header(file, header);
        return true;
    } catch (const FatalError& error) {
        say(test.file, ": not marked collected: " + std::string(error.what()) + "\n");
        collection.failed = true;
        return false;
    }
}

bool ended(const CollectedTest& test) {
    return test.summary.status == store::TestStatus::finished || test.summary.status == store::TestStatus::expired;
}

// A result collected before (a test reopened since, or a collected file taken again) is
// replaced by this one: the operator is told which, and what it was.
void say_replaced(const CollectedTest& test, const store::StateHeader& header, const RecordedTest* recorded) {
    if (recorded && recorded->collected_at) {
        say(test.file, ": replaces the result collected at " + *recorded->collected_at + " (total " +
                           recorded->collected_total + ").\n");
    } else if (header.mark() == store::mark::kCollected) {
        say("%s: replaces the result collected before.\n", test.file);
    }
}

// Marks the tests to be marked (the ended ones, or every one with --all) and tells each
// record what this collect saw of its tests and which it collected.
void mark_and_record(Collection& collection, bool all, const std::string& time) {
    std::map<const TestRecord*, std::vector<std::string>> lines;
    for (std::size_t i = 0; i < collection.tests.size(); ++i) {
        const CollectedTest& test = collection.tests[i];
        const store::StateHeader& header = collection.headers[i];
        const TestRecord* record = collection.records[i];
        const std::string id = test_id(header);
        const RecordedTest* recorded = record ? record->find(id) : nullptr;
        const SeenProgress progress = progress_of(header);
        if (ended(test) || all) {
            say_replaced(test, header, recorded);
            if (mark_collected(test, header, collection) && recorded) {
                lines[record].push_back(collected_line(id, progress, total_text(test.summary.total_score), time));
                continue;
            }
        } else {
            say("%s: still open; left for its student.\n", test.file);
        }
        if (recorded) lines[record].push_back(seen_line(id, progress));
    }
    for (auto& [record, record_lines] : lines) {
        try {
            // The record is only read through this collect's own copy; the lines go to its file.
            TestRecord(record->folder()).append(record_lines);
        } catch (const FatalError& error) {
            std::fprintf(stderr, "%s\n", printable_message(error.what()).c_str());
            collection.failed = true;
        }
    }
}

// The CSV written over the gradebook would lose it: the two are refused as one file.
void refuse_one_file(const ParsedOptions& options) {
    const auto csv = options.value("--csv"), db = options.value("--db");
    if (!csv || !db) return;
    std::error_code error;
    if (fs::weakly_canonical(*csv, error) == fs::weakly_canonical(*db, error)) {
        throw FatalError(format_text("%s: named as both the CSV and the gradebook; nothing is written.", csv->c_str()));
    }
}

}  // namespace

int run_collect(const Arguments& args) {
    const auto options = parse_options(args, {{"--csv", true}, {"--db", true}, {"--record", true}, {"--all", false},
                                              {"--dry-run", false}, {"--again", false}, {"--report", true}});
    if (!options || options->positional.empty()) return usage();
    const bool dry_run = options->has("--dry-run");
    refuse_one_file(*options);

    Collection collection;
    std::set<fs::path> taken;  // a file named twice (a folder and a file in it) is collected once
    for (const std::string& path : options->positional) {
        for (const std::string& file : state_files(path, collection)) {
            std::error_code error;
            if (!taken.insert(fs::weakly_canonical(file, error)).second) continue;
            read_test(file, options->has("--again"), record_of(file, path, options->value("--record"), collection),
                      collection);
        }
    }
    const std::string time = clock_now_text();
    const std::string csv = csv_text(collection.tests);
    std::optional<CsvFile> csv_file;
    if (const auto path = options->value("--csv")) csv_file.emplace(*path, csv);
    if (!dry_run) {
        if (const auto db = options->value("--db")) record_in_gradebook(*db, collection.tests, time);
    }
    if (const auto report = options->value("--report")) write_class_report(*report, collection.tests);
    if (csv_file) {
        csv_file->put_in_place();
    } else {
        write_output(csv);
    }
    // A message lost on the way to stderr (a file named as unreadable, or skipped) would leave
    // the operator not knowing what was left out: nothing is marked then either.
    if (!outputs_written()) return 1;
    if (!dry_run) mark_and_record(collection, options->has("--all"), time);
    return collection.failed ? 1 : 0;
}

}  // namespace qx::tool
