// The teacher's record of a class's tests, kept by mktest in a folder ".record" beside the tests
// (or wherever --record names), apart from what the students are handed: each test exactly as
// it was made, a copy of the course it was made from with that course's fingerprint, and a log
// of what became of each test since (time added, collections, reopenings). collect checks every
// file it reads against it and regrades the responses with the recorded course.
//
//   .record/record.txt              the log, one event a line (below)
//   .record/made/ID.fil             the state file made for the student with that ID
//   .record/course/FP/NAME.txt      the course's problem file, FP its fingerprint in hex
//   .record/course/FP/NAME.inx      and its index
//
// Lines of record.txt, fields separated by one blank, texts with the event-log escapes:
//   made ID FP MINUTES PLACE        a test made (PLACE: its path from the record's folder)
//   extended ID MINUTES             time added by extend
//   seen ID USED TRIES              read by a collect: seconds used, each problem's tries and
//                                   score as TRIES/SCORE, separated by commas
//   collected ID USED TRIES TOTAL TIME   marked collected with that total, at that time
//   reopened ID TIME                its collected mark cleared
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/state_file.h"

namespace qx::tool {

inline constexpr const char* kRecordFolderName = ".record";

// A test's progress as a collect saw it: time used, each problem's tries and its score then.
// A try once graded never changes: a later file has as many tries or more, and as many with
// the same score.
struct SeenProgress {
    int seconds_used = 0;
    std::vector<int> tries;
    std::vector<int> scores;
};

// What the record holds of one test, its lines gathered.
struct RecordedTest {
    std::string id;
    std::uint64_t fingerprint = 0;
    int minutes_made = 0;
    int minutes_added = 0;  // by extend since
    std::string place;
    std::optional<SeenProgress> last_seen;  // the progress the last collect saw
    std::optional<std::string> collected_at;  // the last collection, if any
    std::string collected_total;
    std::optional<std::string> reopened_at;   // the last reopening, if any
};

// The fingerprint of a course: 64-bit FNV-1a over the problem file's length, its bytes and the
// index's bytes. It tells courses apart; it is no seal against a forger.
std::uint64_t course_fingerprint_of(std::span<const std::uint8_t> problem_file, std::span<const std::uint8_t> index);

class TestRecord {
public:
    // The record in `folder` (a ".record" folder), read when it is there; an empty one else.
    explicit TestRecord(std::string folder);

    // The record folder for files at or below `start`: the first ".record" found in `start`
    // or a folder above it, up to and including `last` (a folder at or above `start`).
    static std::optional<std::string> find_for(const std::string& start, const std::string& last);

    const std::string& folder() const { return folder_; }
    // The folder the record sits in: places are paths from it.
    std::string base() const;
    const RecordedTest* find(const std::string& id) const;
    const std::map<std::string, RecordedTest>& tests() const { return tests_; }
    // The test as made for `id`, its whole state file.
    std::optional<store::StateImage> made_image(const std::string& id) const;
    // The recorded course's problem file (with its index beside it) for `fingerprint`.
    std::string course_path(std::uint64_t fingerprint) const;
    const std::map<std::uint64_t, std::string>& courses() const { return courses_; }

    // mktest: keeps a copy of the course (once per fingerprint), the tests as made and their
    // lines. Every file is replaced whole, the log last, so a stop leaves no line without its
    // test. A failure is a FatalError naming the file.
    struct MadeTest {
        std::string id;
        int minutes = 0;
        std::string place;
        store::StateImage image;
    };
    void record_made(const std::string& course_path, std::span<const MadeTest> made);

    // Adds lines to the log, in turn with any other writer of it (under its lock).
    void append(const std::vector<std::string>& lines);

private:
    void read_log();
    void apply(const std::vector<std::string>& words);

    std::string folder_;
    std::map<std::string, RecordedTest> tests_;
    std::map<std::uint64_t, std::string> courses_;  // fingerprint: the course file's name
};

// The progress a test's header shows.
SeenProgress progress_of(const store::StateHeader& header);

// A record line's fields joined; the texts among them escaped.
std::string record_line(const std::vector<std::string>& fields);

// The log's lines of the events that later commands add.
std::string seen_line(const std::string& id, const SeenProgress& progress);
std::string collected_line(const std::string& id, const SeenProgress& progress, const std::string& total,
                           const std::string& time);
std::string reopened_line(const std::string& id, const std::string& time);
std::string extended_line(const std::string& id, int minutes);

// The fingerprint as the record writes it: 16 hexadecimal digits.
std::string fingerprint_text(std::uint64_t fingerprint);

// Finds the record of a test file at `path` (its folder or the one above) and adds `line` to
// it. Nothing is written when there is no record. Returns the record folder written, if any.
std::optional<std::string> note_in_record(const std::string& path, const std::string& line);

}  // namespace qx::tool
