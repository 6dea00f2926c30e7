// "tutorial.fil": the state header of a prepared tutorial or test and one packed problem record
// per problem. The layouts are defined here once, for the tutor, the builder and qxtool.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lang/variable_store.h"
#include "platform/file_system.h"

namespace qx::store {

inline constexpr std::size_t kHeaderSize = 774;
inline constexpr std::size_t kRecordSize = 6049;
inline constexpr int kMaxProblems = 35;
inline constexpr const char* kOpenErrorMessage = "Error opening the tutorial file.\n";
inline constexpr const char* kTooLongMessage = "Problem too long!";
// A file at the path that is not a whole state file: cut short, grown, or some other file.
inline constexpr const char* kDamagedMessage = "The tutorial file %s is damaged.";
// Reading or saving failed part way (a failing disk, a full disk, a read-only folder); the
// reason is the system's text for the error.
inline constexpr const char* kReadErrorMessage = "Error reading the tutorial file: %s.";
inline constexpr const char* kSaveErrorMessage =
    "Error saving the tutorial file: %s.\nThe work saved before is kept.";
// A state file that is a symbolic link is never written through: a link planted in a folder
// would make every save write wherever it points.
inline constexpr const char* kLinkMessage = "The tutorial file %s is a symbolic link;\nit is not written through.";
// The largest state file: the header's slot and a record for each of 35 problems.
inline constexpr std::size_t kMaxStateFileSize = (kMaxProblems + 1) * kRecordSize;

namespace header_field {
inline constexpr std::size_t kDemoFlag = 0;         // 2 bytes
inline constexpr std::size_t kMinutes = 2;          // 2 bytes, signed
inline constexpr std::size_t kSecondsUsed = 4;      // 2 bytes: seconds used of the current minute
inline constexpr std::size_t kMinutesGiven = 6;     // 2 bytes: a test's time limit as given to it
inline constexpr std::size_t kMark = 12;            // 2 bytes
inline constexpr std::size_t kResult = 14;          // 4 bytes
inline constexpr std::size_t kTries = 16;           // + 2k, 2 bytes signed
inline constexpr std::size_t kScore = 87;           // + k, 1 byte signed
inline constexpr std::size_t kPart = 122;           // + k, 1 byte
inline constexpr std::size_t kDemoText = 158;       // 6 bytes
inline constexpr std::size_t kId = 164;             // 10 bytes
inline constexpr std::size_t kStudent = 174;        // 80 bytes
inline constexpr std::size_t kSelection = 254;  // 255 bytes
inline constexpr std::size_t kTutorial = 509;       // 80 bytes
inline constexpr std::size_t kCalculator = 589;
inline constexpr std::size_t kGrapher = 590;
inline constexpr std::size_t kHelp = 591;
inline constexpr std::size_t kDate = 592;           // 21 bytes
// Bytes 613 to 631 were unused and zero; files made before these fields read as carrying none.
inline constexpr std::size_t kCourse = 613;         // 8 bytes: the course fingerprint, 0 for none
inline constexpr std::size_t kClockMark = 621;      // 1 byte: kVirtualClockMark once sat so
// Bytes 622 to 631 are unused, zero.
inline constexpr std::size_t kCount = 632;          // 2 bytes
inline constexpr std::size_t kKey = 632;            // + 2k, 2 bytes signed
inline constexpr std::size_t kRotation = 704;       // + 2k, 2 bytes signed
}  // namespace header_field

// The recorded mark: what became of a prepared file. Zero in a test ready to sit or under way.
namespace mark {
inline constexpr std::int16_t kReady = 0;
inline constexpr std::int16_t kCollected = 1;  // the results have been collected
inline constexpr std::int16_t kFinished = 2;   // the report ended the test, or its time did
inline constexpr std::int16_t kTutorial = 89;  // written by tutorial preparation
}  // namespace mark

// The clock mark's value once a test has been sat with a virtual clock; it is never cleared.
inline constexpr std::uint8_t kVirtualClockMark = 'V';

// The seconds of the current minute that the header can hold: 0 to 59.
inline constexpr int kMaxSecondsUsed = 59;

inline constexpr int kNeverGraded = 117;  // the score of a problem generated but not yet graded

// The 774-byte header with typed access to its fields; problems count from 1.
class StateHeader {
public:
    std::array<std::uint8_t, kHeaderSize> bytes{};

    std::int16_t minutes() const;
    void set_minutes(std::int16_t minutes);
    // Seconds already used of the current minute of a test, 0 to 59; a larger value read from
    // a damaged file counts as 59, so that it never gives time back.
    int seconds_used() const;
    void set_seconds_used(int seconds);
    // The minutes a test was given (by mktest and extend); 0 in files written otherwise.
    std::int16_t minutes_given() const;
    void set_minutes_given(std::int16_t minutes);
    // The seconds of a test still to go: minutes left x 60 - seconds used.
    int seconds_left() const { return minutes() * 60 - seconds_used(); }
    std::int16_t mark() const;
    void set_mark(std::int16_t mark);
    std::int32_t result() const;
    void set_result(std::int32_t result);
    std::int16_t count() const;
    void set_count(std::int16_t count);
    // The fingerprint of the course the file was prepared from (0: made without one).
    std::uint64_t course_fingerprint() const;
    void set_course_fingerprint(std::uint64_t fingerprint);

    std::int16_t tries(int problem) const;
    void set_tries(int problem, std::int16_t tries);
    std::int8_t score(int problem) const;
    void set_score(int problem, std::int8_t score);
    std::uint8_t part(int problem) const;
    void set_part(int problem, std::uint8_t part);
    std::int16_t key(int problem) const;
    void set_key(int problem, std::int16_t key);
    // The 35th problem's rotation would lie past the header: it is kept in memory only.
    std::int16_t rotation(int problem) const;
    void set_rotation(int problem, std::int16_t rotation);

    // Terminated texts in fixed fields, cut to fit.
    std::string text(std::size_t offset, std::size_t size) const;
    void set_text(std::size_t offset, std::size_t size, std::string_view value);
    bool allows(std::size_t flag_offset) const { return bytes[flag_offset] == 'Y'; }

private:
    std::int16_t last_rotation_ = 0;
};

// The header a tutorial chosen from the menu starts with: 100 minutes, the preparation mark 89,
// calculator, grapher and help allowed, the anonymous ID, today's date, its name and
// selection.
StateHeader fresh_tutorial_header(std::string_view name, std::string_view selection,
                                  std::string_view date);

using ProblemRecord = std::array<std::uint8_t, kRecordSize>;

// Packs the block's texts into the record's string area; "Problem too long!" when they do not fit.
void pack_problem(const lang::VariableStore& block, ProblemRecord& record);
// Unpacks a record; offsets or texts that run outside the string area are cut at its end.
void unpack_problem(const ProblemRecord& record, lang::VariableStore& block);

// The whole file: the header's slot (the header, then a gap of zeros) and the records.
using StateImage = std::vector<std::uint8_t>;

// Appends the block as the next record of a file being built and enters it in the header with
// `score`, no tries and its key; returns the record's number. The header holds progress for 35
// problems only, so a longer tutorial is refused rather than written past its arrays.
int append_problem_record(StateImage& image, StateHeader& header, const lang::VariableStore& block,
                          std::int8_t score);

// Whether `image` is a whole state file: complete slots, no more of them than the header has
// room for, and a record for every problem the header counts.
bool complete_state_image(std::span<const std::uint8_t> image);

// The state file on disk, its header's memory copy, the current problem and the record count.
// Every operation reads or writes the whole file. A write builds the new file beside the old
// one and renames it over it, so the file on disk is always one that was complete: the header
// and the current problem's record are saved together, and a stop at any moment leaves either
// the file before the save or the file after it. Each write takes turns with the file's other
// writers through its lock, unless the lock is held for longer (a test being sat).
class StateFile {
public:
    explicit StateFile(std::string path = "tutorial.fil", platform::FileSystem& files = platform::system_files())
        : path_(std::move(path)), files_(&files) {}

    StateHeader& header() { return header_; }
    const StateHeader& header() const { return header_; }
    const std::string& path() const { return path_; }
    platform::FileSystem& files() const { return *files_; }
    int current_problem() const { return current_problem_; }
    void set_current_problem(int problem) { current_problem_ = problem; }
    int record_count() const { return record_count_; }

    void load_problem(lang::VariableStore& block);
    // Writes the block as the current problem's record and, in the same replacement, the
    // header's memory copy, so that the two never disagree on disk.
    void save_problem(const lang::VariableStore& block, std::optional<std::int16_t> minutes_left = std::nullopt);
    void read_header();
    // In test mode the minutes left are copied into the header first.
    void write_header(std::optional<std::int16_t> minutes_left = std::nullopt);
    void count_records();

    // Creates the file holding only the header (tutorial preparation, demo start).
    void create(const StateHeader& header);
    // Appends one record after the last slot.
    void append_record(const ProblemRecord& record);

    // The whole file as it is on disk; fatal when it cannot be read or is not complete.
    StateImage read_image() const;
    // Replaces the whole file by `image`; fatal, with the old file kept, when that fails.
    void replace(std::span<const std::uint8_t> image);
    // The writes of a file made once (a test made out to a student) never write over a file
    // that stands at its path by then: such a write is fatal with Step::exists's text.
    void create_only() { create_only_ = true; }

    // Holds the file's lock from now until this object is gone or lets it go: every other
    // writer (extend, collect, another tutor) waits for it and is then refused, while this
    // one's saves keep it on each new file.
    platform::LockOutcome hold_lock(int patience_ms = platform::kLockPatienceMilliseconds);
    void release_lock() { lock_.release(); }

private:
    // The file's complete slots, whatever its header counts.
    StateImage read_slots() const;

    std::string path_;
    platform::FileSystem* files_;
    platform::FileLock lock_;
    bool create_only_ = false;
    StateHeader header_;
    int current_problem_ = 1;
    int record_count_ = 0;
};

}  // namespace qx::store
