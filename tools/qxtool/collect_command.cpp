// qxtool collect PATH... [--csv FILE] [--db FILE] [--dry-run] [--again]: the results of a
// class's tests, as CSV and in the gradebook, each file then marked collected. A file that
// cannot be read is named and left as it is, and the others are collected all the same. The
// results are kept before anything is marked: the CSV is written to a temporary, the gradebook
// committed, the CSV renamed into place (or written to stdout), and only then are the files
// marked, each in turn with the tutor through its lock. A failure of any of these marks
// nothing and leaves the old CSV.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <set>

#include "commands.h"
#include "csv.h"
#include "gradebook.h"
#include "options.h"
#include "output.h"
#include "platform/errors.h"
#include "platform/file_handle.h"
#include "platform/file_system.h"
#include "store/test_file.h"

namespace qx::tool {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "tutorial.fil";
constexpr const char* kColumns[] = {"file", "id", "student", "class", "spec", "date", "status", "minutes_left", "total"};

int usage() {
    std::fputs("usage: qxtool collect PATH... [--csv FILE] [--db FILE] [--dry-run] [--again]\n", stderr);
    return 2;
}

struct Collection {
    std::vector<CollectedTest> tests;
    std::vector<store::StateHeader> headers;  // as read, for the marking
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
            std::fprintf(stderr, "%s: left by a stopped writer; skipped.\n", it->path().c_str());
            it.disable_recursion_pending();
        } else if (name == kFileName && link) {
            std::fprintf(stderr, "%s: a symbolic link; skipped.\n", it->path().c_str());
            collection.failed = true;
        } else if (name == kFileName && it->is_regular_file(unreadable)) {
            found.push_back(it->path().string());
        }
    }
    if (error) {
        std::fprintf(stderr, "%s: %s.\n", path.c_str(), error.message().c_str());
        collection.failed = true;
    }
}

// A folder is searched through for state files, in name order; a file is taken as it is, but
// never through a link: its marking would write wherever the link points.
std::vector<std::string> state_files(const std::string& path, Collection& collection) {
    std::error_code error;
    const fs::file_status own = fs::symlink_status(path, error);
    if (fs::is_symlink(own) && fs::is_regular_file(path, error)) {
        std::fprintf(stderr, "%s: a symbolic link; skipped.\n", path.c_str());
        collection.failed = true;
        return {};
    }
    if (fs::is_regular_file(path, error)) return {path};
    if (!fs::is_directory(path, error)) {
        // Something else in its place (a pipe, a device, a symlink loop) is named as such.
        std::fprintf(stderr, fs::exists(own) ? "%s: not a state file or folder.\n" : "%s: no such file or folder.\n",
                     path.c_str());
        collection.failed = true;
        return {};
    }
    std::vector<std::string> found;
    search_folder(path, collection, found);
    std::sort(found.begin(), found.end());
    return found;
}

void read_test(const std::string& file, bool again, Collection& collection) {
    try {
        const store::StateHeader header = store::read_whole_state_file(file);
        // A tutorial worked through in the same folder has no student or time to collect.
        if (header.mark() == store::mark::kTutorial) {
            std::fprintf(stderr, "%s: a tutorial, not a test; skipped.\n", file.c_str());
            return;
        }
        if (header.mark() == store::mark::kCollected && !again) {
            std::fprintf(stderr, "%s: collected already; skipped.\n", file.c_str());
            return;
        }
        collection.tests.push_back(CollectedTest{file, store::summarize_test(header)});
        collection.headers.push_back(header);
    } catch (const FatalError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        collection.failed = true;
    }
}

std::string csv_text(const std::vector<CollectedTest>& tests) {
    std::size_t most = 0;
    for (const CollectedTest& test : tests) most = std::max(most, test.summary.problems.size());
    std::vector<std::string> columns(std::begin(kColumns), std::end(kColumns));
    for (std::size_t k = 1; k <= most; ++k) columns.push_back("score_" + std::to_string(k));
    std::string text = csv_line(columns);
    for (const CollectedTest& test : tests) {
        const store::TestSummary& s = test.summary;
        std::vector<std::string> row = {test.file, s.id, s.student, s.class_name, s.spec, s.date,
                                        store::status_name(s.status), std::to_string(s.minutes_left),
                                        total_text(s.total_score)};
        for (std::size_t k = 0; k < most; ++k) {
            row.push_back(k < s.problems.size() ? std::to_string(s.problems[k].score) : "");
        }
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

std::string collection_time() {
    const std::time_t now = static_cast<std::time_t>(clock_now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// Only a file that still holds what was recorded is marked: a test written to since (a
// student still at it) keeps its header, and is named. The test's lock is held from that
// reading to the marking; a test whose tutor holds it (a student sitting it) is named and
// left as it is, so that no save of the student's ever meets the collect.
void mark_collected(const CollectedTest& test, store::StateHeader header, Collection& collection) {
    store::StateFile file(test.file);
    if (file.hold_lock() == platform::LockOutcome::in_use) {
        std::fprintf(stderr, "%s: in use (a tutor has the test open); not marked collected.\n", test.file.c_str());
        collection.failed = true;
        return;
    }
    try {
        if (store::read_whole_state_file(test.file).bytes != header.bytes) {
            std::fprintf(stderr, "%s: changed while being collected; not marked.\n", test.file.c_str());
            collection.failed = true;
            return;
        }
        header.set_mark(store::mark::kCollected);
        store::write_state_header(file, header);
    } catch (const FatalError& error) {
        std::fprintf(stderr, "%s: not marked collected: %s\n", test.file.c_str(), error.what());
        collection.failed = true;
    }
}

}  // namespace

int run_collect(const Arguments& args) {
    const auto options =
        parse_options(args, {{"--csv", true}, {"--db", true}, {"--dry-run", false}, {"--again", false}});
    if (!options || options->positional.empty()) return usage();
    const bool dry_run = options->has("--dry-run");

    Collection collection;
    std::set<fs::path> taken;  // a file named twice (a folder and a file in it) is collected once
    for (const std::string& path : options->positional) {
        for (const std::string& file : state_files(path, collection)) {
            std::error_code error;
            if (!taken.insert(fs::weakly_canonical(file, error)).second) continue;
            read_test(file, options->has("--again"), collection);
        }
    }
    const std::string csv = csv_text(collection.tests);
    std::optional<CsvFile> csv_file;
    if (const auto path = options->value("--csv")) csv_file.emplace(*path, csv);
    if (!dry_run) {
        if (const auto db = options->value("--db")) record_in_gradebook(*db, collection.tests, collection_time());
    }
    if (csv_file) {
        csv_file->put_in_place();
    } else {
        write_output(csv);
    }
    // A message lost on the way to stderr (a file named as unreadable, or skipped) would leave
    // the operator not knowing what was left out: nothing is marked then either.
    if (!outputs_written()) return 1;
    if (!dry_run) {
        for (std::size_t i = 0; i < collection.tests.size(); ++i) {
            mark_collected(collection.tests[i], collection.headers[i], collection);
        }
    }
    return collection.failed ? 1 : 0;
}

}  // namespace qx::tool
