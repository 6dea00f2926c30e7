// qxtool collect PATH... [--csv FILE] [--db FILE] [--dry-run] [--again]: the results of a
// class's tests, as CSV and in the gradebook, each file then marked collected. A file that
// cannot be read is named and left as it is, and the others are collected all the same.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "commands.h"
#include "csv.h"
#include "gradebook.h"
#include "options.h"
#include "platform/errors.h"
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

// A folder is searched through for state files, in name order; a file is taken as it is.
std::vector<std::string> state_files(const std::string& path, Collection& collection) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) return {path};
    if (!fs::is_directory(path, error)) {
        // Something else in its place (a pipe, a device, a symlink loop) is named as such.
        const bool there = fs::exists(fs::symlink_status(path, error));
        std::fprintf(stderr, there ? "%s: not a state file or folder.\n" : "%s: no such file or folder.\n",
                     path.c_str());
        collection.failed = true;
        return {};
    }
    std::vector<std::string> found;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename() == kFileName && it->is_regular_file()) found.push_back(it->path().string());
    }
    if (error) {
        std::fprintf(stderr, "%s: %s.\n", path.c_str(), error.message().c_str());
        collection.failed = true;
    }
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

void write_csv(const std::string& text, const std::optional<std::string>& path) {
    if (!path) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    std::ofstream file(*path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) throw FatalError(format_text("%s: cannot be written.", path->c_str()));
}

std::string collection_time() {
    const std::time_t now = static_cast<std::time_t>(clock_now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// Only a file that still holds what was recorded is marked: a test written to since (a
// student still at it) keeps its header, and is named.
void mark_collected(const CollectedTest& test, store::StateHeader header, Collection& collection) {
    try {
        if (store::read_whole_state_file(test.file).bytes != header.bytes) {
            std::fprintf(stderr, "%s: changed while being collected; not marked.\n", test.file.c_str());
            collection.failed = true;
            return;
        }
        header.set_mark(store::mark::kCollected);
        store::write_state_header(test.file, header);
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
    write_csv(csv_text(collection.tests), options->value("--csv"));
    if (!dry_run) {
        if (const auto db = options->value("--db")) record_in_gradebook(*db, collection.tests, collection_time());
        for (std::size_t i = 0; i < collection.tests.size(); ++i) {
            mark_collected(collection.tests[i], collection.headers[i], collection);
        }
    }
    return collection.failed ? 1 : 0;
}

}  // namespace qx::tool
