// Reading and writing the teacher's record of a class's tests.
#include "test_record.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <cstdlib>
#include <sstream>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "store/course_fingerprint.h"
#include "store/course_indexer.h"
#include "store/index_record.h"
#include "store/test_file.h"

namespace qx::tool {

namespace {

namespace fs = std::filesystem;

// The layout inside a record's folder: the log at the top, made/ID.fil for each test as it was
// made, and course/FINGERPRINT/ holding a course's text and its .inx index. Writing and reading
// both build their paths from these names, so changing one loses sight of the records already on
// disk.
constexpr const char* kLogName = "record.txt";
constexpr const char* kMadeFolder = "made";
constexpr const char* kCourseFolder = "course";
// A log of every event of a large school's year stays far below this.
constexpr std::size_t kMaxLogSize = std::size_t{64} << 20;

// The span borrows the string's memory, so the string must outlive every use of it.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The fields of a line: `count` of them, the last taking the rest of the line (a place or a
// time may hold blanks); fewer when the line has fewer.
std::vector<std::string> split_fields(const std::string& line, std::size_t count) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    // Stops one field short of the count, leaving the rest uncut. With a count of 3, "reopened 12
    // Mon 3 May" gives "reopened", "12" and "Mon 3 May".
    while (at <= line.size() && fields.size() + 1 < count) {
        const std::size_t blank = line.find(' ', at);
        if (blank == std::string::npos) break;
        fields.push_back(line.substr(at, blank - at));
        at = blank + 1;
    }
    // A line that ends in the blank before its last field still gets that field, as an empty text,
    // and so counts as complete.
    if (at <= line.size()) fields.push_back(line.substr(at));
    return fields;
}

// Reads a number from 0 to 2147483647 that fills the whole text. "12x" fails because stol stops
// after two characters; an empty text or one too large for a long makes stol throw, which ends as
// no value too.
std::optional<int> whole_number(const std::string& text) {
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used);
        if (used != text.size() || value < 0 || value > 0x7FFFFFFF) return std::nullopt;
        return static_cast<int>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Writes one tries/score pair per problem: tries 1 and 0 with scores 100 and 0 give "1/100,0/0". A
// dash stands for no problems, and read_tries turns it back into two empty lists.
std::string tries_text(const SeenProgress& progress) {
    if (progress.tries.empty()) return "-";
    std::string text;
    for (std::size_t k = 0; k < progress.tries.size(); ++k) {
        text += format_text("%s%d/%d", k ? "," : "", progress.tries[k], progress.scores[k]);
    }
    return text;
}

// The reverse of tries_text. Each word adds to both lists, even when it is damaged, so tries and
// scores stay equally long; the check for a rolled back file indexes both with one number.
void read_tries(const std::string& text, SeenProgress& progress) {
    if (text == "-") return;
    std::stringstream words(text);
    std::string word;
    while (std::getline(words, word, ',')) {
        const std::size_t slash = word.find('/');
        progress.tries.push_back(whole_number(word.substr(0, slash)).value_or(0));
        // atoi keeps a minus sign, which whole_number would refuse. A word without a slash gets
        // score 0.
        progress.scores.push_back(slash == std::string::npos ? 0 : std::atoi(word.c_str() + slash + 1));
    }
}

void replace_or_fail(const std::string& path, std::span<const std::uint8_t> bytes, platform::FileLock* lock = nullptr) {
    if (const auto failure = platform::replace_file(platform::system_files(), path, bytes, lock)) {
        throw FatalError(format_text("%s: the teacher's record cannot be written: %s.", path.c_str(),
                                     platform::replace_failure_text(*failure).c_str()));
    }
}

void make_folder(const fs::path& folder) {
    std::error_code error;
    // Asked first, because the calls below follow a link and would accept one that leads to a
    // folder.
    if (fs::is_symlink(folder, error)) {
        throw FatalError(format_text("%s: a symbolic link; the teacher's record is not written through one.",
                                     folder.c_str()));
    }
    // Makes missing parents as well, and a folder that is already there is no error, so callers
    // can ask for it before every write.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) {
        throw FatalError(format_text("Cannot make %s: %s.", folder.c_str(), error.message().c_str()));
    }
}

// For files the work cannot go on without. made_image and read_log instead take an unreadable file
// as an absent one.
std::string read_or_fail(const std::string& path, std::size_t max_size) {
    const platform::FileContents contents = platform::read_whole_file(platform::system_files(), path, max_size);
    if (contents.status != platform::FileContents::Status::read) {
        throw FatalError(format_text("Cannot read %s.", path.c_str()));
    }
    return std::string(contents.bytes.begin(), contents.bytes.end());
}

}  // namespace

// Used both when a course is recorded and when its copy is checked before regrading, so the two
// results can be compared.
std::uint64_t course_fingerprint_of(std::span<const std::uint8_t> problem_file, std::span<const std::uint8_t> index) {
    return store::course_fingerprint(problem_file, index);
}

// Sixteen digits with leading zeros. The same text names the course's folder and stands in the
// log, where apply reads it back as base 16.
std::string fingerprint_text(std::uint64_t fingerprint) {
    return format_text("%016llx", static_cast<unsigned long long>(fingerprint));
}

// Escapes each field before joining them with blanks; read_log undoes this in the opposite order,
// splitting first and unescaping after.
std::string record_line(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? " " : "") + platform::escape_text(fields[i]);
    return line;
}

std::string seen_line(const std::string& id, const SeenProgress& progress) {
    return record_line({"seen", id, std::to_string(progress.seconds_used), tries_text(progress)});
}

// The first four fields are laid out as in a seen line, which lets apply read both kinds in one
// branch.
std::string collected_line(const std::string& id, const SeenProgress& progress, const std::string& total,
                           const std::string& time) {
    return record_line({"collected", id, std::to_string(progress.seconds_used), tries_text(progress), total, time});
}

std::string reopened_line(const std::string& id, const std::string& time) { return record_line({"reopened", id, time}); }

std::string extended_line(const std::string& id, int minutes) {
    return record_line({"extended", id, std::to_string(minutes)});
}

SeenProgress progress_of(const store::StateHeader& header) {
    SeenProgress progress;
    // Time used is time given less time left, never below 0: 50 minutes given with 2400 seconds
    // left makes 600.
    progress.seconds_used = std::max(0, header.minutes_given() * 60 - header.seconds_left());
    // The count comes from the file, so it is held to the range of problems a header has room for
    // before it drives the loop. Problem k lands at index k - 1 of both lists.
    const int n = std::clamp<int>(header.count(), 0, store::kMaxProblems);
    for (int k = 1; k <= n; ++k) {
        progress.tries.push_back(header.tries(k));
        progress.scores.push_back(header.score(k));
    }
    return progress;
}

TestRecord::TestRecord(std::string folder) : folder_(std::move(folder)) { read_log(); }

// Climbs from start towards last and returns the first record folder met, passing over symbolic
// links. Each folder is searched before it is compared with the end, so last is searched too: from
// /a/b/c up to /a, all three are tried. If last is not above start, the climb ends at the root,
// whose parent is itself.
std::optional<std::string> TestRecord::find_for(const std::string& start, const std::string& last) {
    std::error_code error;
    fs::path folder = fs::absolute(start, error).lexically_normal();
    const fs::path end = fs::absolute(last, error).lexically_normal();
    for (;;) {
        const fs::path candidate = folder / kRecordFolderName;
        if (fs::is_directory(candidate, error) && !fs::is_symlink(candidate, error)) return candidate.string();
        if (folder == end || folder == folder.parent_path() || folder.empty()) return std::nullopt;
        folder = folder.parent_path();
    }
}

// The folder that holds the record's folder; the places of tests are compared as paths relative to
// it.
std::string TestRecord::base() const { return fs::path(folder_).parent_path().string(); }

// The pointer leads into the map: it belongs to the record and must not be used after the record
// is gone.
const RecordedTest* TestRecord::find(const std::string& id) const {
    const auto it = tests_.find(id);
    return it == tests_.end() ? nullptr : &it->second;
}

// An image that cannot be read and one that is incomplete both give nothing, which the checker
// reports as a test the record has lost.
std::optional<store::StateImage> TestRecord::made_image(const std::string& id) const {
    const std::string path = (fs::path(folder_) / kMadeFolder / (id + ".fil")).string();
    platform::FileContents contents = platform::read_whole_file(platform::system_files(), path, store::kMaxStateFileSize);
    if (contents.status != platform::FileContents::Status::read || !store::complete_state_image(contents.bytes)) {
        return std::nullopt;
    }
    // The bytes are a member of a local object, which a plain return would copy; the move hands
    // the image over.
    return std::move(contents.bytes);
}

// Gives a path even for a fingerprint the log does not name, using a fallback file name, so the
// caller must be ready to find no file there.
std::string TestRecord::course_path(std::uint64_t fingerprint) const {
    const auto it = courses_.find(fingerprint);
    const std::string name = it == courses_.end() ? "course.txt" : it->second;
    return (fs::path(folder_) / kCourseFolder / fingerprint_text(fingerprint) / name).string();
}

// Rebuilds the maps by replaying the log from its first line, so the order of lines matters.
// Without a readable log the record simply starts empty.
void TestRecord::read_log() {
    const std::string path = (fs::path(folder_) / kLogName).string();
    const platform::FileContents contents = platform::read_whole_file(platform::system_files(), path, kMaxLogSize);
    if (contents.status != platform::FileContents::Status::read) return;
    std::stringstream lines(std::string(contents.bytes.begin(), contents.bytes.end()));
    std::string line;
    while (std::getline(lines, line)) {
        const std::string kind = line.substr(0, line.find(' '));
        // The counts include the kind itself and must match the fields that the line builders
        // write. A new kind of event needs its builder, an entry here and a branch in apply.
        constexpr std::pair<const char*, std::size_t> kFieldCounts[] = {
            {"course", 3}, {"made", 5}, {"extended", 3}, {"seen", 4}, {"collected", 6}, {"reopened", 3}};
        for (const auto& [name, count] : kFieldCounts) {
            if (kind != name) continue;
            std::vector<std::string> fields = split_fields(line, count);
            for (std::string& field : fields) field = platform::unescape_text(field);
            // apply indexes its fields without looking at how many there are, so a short line must
            // be dropped here.
            if (fields.size() == count) apply(fields);
        }
    }
}

// One line of the log applied to what it tells of its test; a line that does not read is
// passed over, so that a log damaged in one line still serves for the rest.
void TestRecord::apply(const std::vector<std::string>& f) {
    if (f[0] == "course") {
        courses_[std::strtoull(f[1].c_str(), nullptr, 16)] = f[2];
        return;
    }
    if (f[0] == "made") {
        const auto minutes = whole_number(f[3]);
        // Without its minutes the test is not entered, and later events are then passed over as
        // well unless another made line names it.
        if (!minutes) return;
        // A test made again under the same ID starts afresh: added minutes, progress seen, and
        // collected and reopened marks are all dropped.
        tests_[f[1]] = RecordedTest{f[1], std::strtoull(f[2].c_str(), nullptr, 16), *minutes, 0, f[4], {}, {}, {}, {}};
        return;
    }
    const auto it = tests_.find(f[1]);
    if (it == tests_.end()) return;
    RecordedTest& test = it->second;
    if (f[0] == "extended") {
        // Extensions add up: 60 minutes made, then 10 and 5 added, leave 60 and 15, and the
        // checker expects 75 in the header.
        test.minutes_added += whole_number(f[2]).value_or(0);
    } else if (f[0] == "seen" || f[0] == "collected") {
        SeenProgress seen{whole_number(f[2]).value_or(0), {}, {}};
        read_tries(f[3], seen);
        // Only the latest progress is kept, whether a seen or a collected line brought it.
        test.last_seen = seen;
        if (f[0] == "collected") {
            test.collected_total = f[4];
            test.collected_at = f[5];
        }
    } else if (f[0] == "reopened") {
        // The collected total, its time and the progress last seen stay as they are, so a later
        // collect still has them to compare with.
        test.reopened_at = f[2];
    }
}

// Files are written before the log lines that name them: if a write fails, the exception leaves
// before append and the log never mentions a test whose image was not stored.
void TestRecord::record_made(const std::string& course_path, std::span<const MadeTest> made) {
    fs::path index_path = course_path;
    index_path.replace_extension(".inx");
    // Both files are read before anything is written, so an unreadable course leaves the record
    // untouched.
    const std::string course = read_or_fail(course_path, store::kMaxCourseSize);
    const std::string index = read_or_fail(index_path.string(), store::kMaxIndexSize);
    const std::uint64_t fingerprint = course_fingerprint_of(bytes_of(course), bytes_of(index));
    const std::string name = fs::path(course_path).filename().string();

    std::vector<std::string> lines;
    // The fingerprint covers the text and the index together, so a course is copied once and a
    // change in either file gets a folder of its own.
    if (!courses_.count(fingerprint)) {
        const fs::path copy = fs::path(folder_) / kCourseFolder / fingerprint_text(fingerprint);
        make_folder(copy);
        replace_or_fail((copy / name).string(), bytes_of(course));
        replace_or_fail((copy / fs::path(name).replace_extension(".inx")).string(), bytes_of(index));
        lines.push_back(record_line({"course", fingerprint_text(fingerprint), name}));
        courses_[fingerprint] = name;
    }
    make_folder(fs::path(folder_) / kMadeFolder);
    for (const MadeTest& test : made) {
        replace_or_fail((fs::path(folder_) / kMadeFolder / (test.id + ".fil")).string(), test.image);
        lines.push_back(record_line({"made", test.id, fingerprint_text(fingerprint), std::to_string(test.minutes), test.place}));
    }
    append(lines);
    // Brings the map to what replaying the new made lines would give, since append changes only
    // the file.
    for (const MadeTest& test : made) {
        tests_[test.id] = RecordedTest{test.id, fingerprint, test.minutes, 0, test.place, {}, {}, {}, {}};
    }
}

// Adds lines by rewriting the whole log. The maps in memory are not touched, so a caller that goes
// on using the record must update them itself.
void TestRecord::append(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    make_folder(folder_);
    const std::string path = (fs::path(folder_) / kLogName).string();
    platform::FileLock lock;
    const platform::LockOutcome outcome = lock.acquire(platform::system_files(), path);
    if (outcome == platform::LockOutcome::in_use || outcome == platform::LockOutcome::link) {
        throw FatalError(format_text("%s: the teacher's record cannot be written: %s.", path.c_str(),
                                     outcome == platform::LockOutcome::link ? "a symbolic link" : "in use"));
    }
    std::string text;
    // Read only under the lock: two commands that both started from the same old text would lose
    // the lines of whichever wrote first.
    if (outcome == platform::LockOutcome::locked) text = read_or_fail(path, kMaxLogSize);
    // A log whose last line was left without a newline would otherwise have the first new line run
    // on from it, spoiling both.
    if (!text.empty() && text.back() != '\n') text += '\n';
    for (const std::string& line : lines) text += line + "\n";
    replace_or_fail(path, bytes_of(text), lock.held() ? &lock : nullptr);
}

std::optional<std::string> note_in_record(const std::string& path, const std::string& line) {
    const fs::path folder = fs::absolute(path).parent_path();
    // Looks in the test's own folder and the one above it, no further: for /c/tests/7.fil that is
    // /c/tests and then /c. Finding no record is not an error, but failing to write to one that
    // was found throws.
    const std::optional<std::string> found = TestRecord::find_for(folder.string(), folder.parent_path().string());
    if (!found) return std::nullopt;
    TestRecord(*found).append({line});
    return found;
}

}  // namespace qx::tool
