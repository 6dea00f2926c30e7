// Test mode's login on the text screen: the diskette's state file checked, the test's
// particulars shown, and the student let in only with the ID number the diskette was made for.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "graphics/graphics.h"
#include "shell/screen.h"
#include "store/state_file.h"

namespace qx::shell {

inline constexpr const char* kTestFileOpenMessage =
    "Error opening test file.\nAsk the operator for a new diskette.";
inline constexpr const char* kAlreadyRecordedMessage =
    "This test has already been recorded.\nAsk operator for a new diskette.";
inline constexpr const char* kFinishedMessage =
    "This test has already been finished.\nAsk operator for a new diskette.";
inline constexpr const char* kNoTimeLeftMessage = "No time left on this test!";
inline constexpr const char* kOtherCourseMessage = "This test was made from another course.";
inline constexpr const char* kBadDiskMessage =
    "There is a problem with this disk.\nAsk operator for a new diskette.";
// Another program holds the test's file: a tutor sitting it, or the operator extending or
// collecting it.
inline constexpr const char* kTestInUseMessage =
    "This test is in use by another program.\nClose it there, or ask the operator.";

// The ID being typed: ten cells that start blank, of which the first nine take digits, and a
// cursor from 0 to 9. Only digits, the cursor keys, Backspace and Del change it.
class IdEntry {
public:
    static constexpr int kCells = 10;
    static constexpr int kIdLength = 9;

    enum class Outcome { editing, entered, leave };

    // Enter ends the entry; Esc and F10 leave the program; every other key edits.
    Outcome key(int code);
    std::string_view cells() const { return {buffer_.data(), buffer_.size()}; }
    int cursor() const { return cursor_; }
    // The first nine cells, blanks included: a short ID keeps its trailing blanks.
    std::string id() const { return std::string(buffer_.data(), kIdLength); }

private:
    // Removes the cell at `at`: the cells after it, up to the last ID cell, move one place
    // left, and the last ID cell becomes blank.
    void remove_cell(int at);

    std::array<char, kCells> buffer_ = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    int cursor_ = 0;
};

class TestLogin {
public:
    using LeaveProgram = std::function<void(int code)>;

    // The login reads the diskette's header into `state`'s memory copy; `leave` is the orderly
    // exit (Esc or F10 while the ID is typed).
    TestLogin(graphics::Platform& platform, Screen& screen, store::StateFile& state, LeaveProgram leave);

    // Draws the login page, checks the diskette and returns once the right ID has been
    // entered. A diskette that cannot be used, or a test made from another course than the
    // one of `course_fingerprint`, is a FatalError with its message.
    void run(std::uint64_t course_fingerprint);
    // Makes a fatal message visible while the screen is still in text mode: the login page
    // with the message, the alert signal, and a wait for a key.
    void show_failure(std::string_view message);

private:
    void draw_page();
    void check_diskette(std::uint64_t course_fingerprint);
    void show_particulars();
    // Reads an ID from a blank entry; `first_key`, when not 0, is its first key.
    std::string enter_id(int first_key);
    int wait_key();

    graphics::Platform& platform_;
    Screen& screen_;
    store::StateFile& state_;
    LeaveProgram leave_;
};

}  // namespace qx::shell
