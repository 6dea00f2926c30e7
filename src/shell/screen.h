// The shell's screen services: the windows of the problem screen, the status line, the message
// box every fatal error goes through, the alert signal, the tutorial timer and its box, the two
// help windows and the page prompt that long texts stop at. One Screen is owned by the Tutor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "graphics/window.h"
#include "lang/variable_store.h"
#include "mathtext/layout_context.h"
#include "mathtext/render.h"
#include "shell/modes.h"
#include "store/state_file.h"

namespace qx::shell {

// The fixed windows of the system.
namespace windows {
inline constexpr graphics::WindowSpec kProblemNumberBox{8, 8, 104, 26, 15, 0, 2};
inline constexpr graphics::WindowSpec kTimerBox{488, 8, 632, 26, 15, 0, 2};
inline constexpr graphics::WindowSpec kProblemWindow{8, 42, 632, 438, 15, 0, 9};
inline constexpr graphics::WindowSpec kStatusLine{8, 454, 632, 472, 15, 0, 12};
inline constexpr graphics::WindowSpec kMessageBox{104, 100, 544, 300, 15, 0, 0};
// A message of several lines (an algorithm's listing with its caret line) is shown in plain
// character cells of 8 by 16 pixels, in a wider box whose edges lie on the cell grid.
inline constexpr graphics::WindowSpec kListingBox{16, 96, 624, 336, 15, 0, 0};
inline constexpr graphics::WindowSpec kMathHelp{200, 170, 624, 430, 15, 0, 6};
inline constexpr graphics::WindowSpec kComputerHelp{248, 170, 624, 430, 15, 0, 6};
}  // namespace windows

inline constexpr const char* kTimeExpiredMessage = "Time has expired.";
inline constexpr const char* kPressAnyKey = "Press any key.";
inline constexpr const char* kHelpExitStatus = " Press any key to exit help.                       ";
inline constexpr const char* kPagePromptStatus = "PgUp-restart, End-quit, Any other key-continue     ";
inline constexpr const char* kPauseStatus = " Press any key to go on.";

class Screen {
public:
    using LeaveProgram = std::function<void(int code)>;

    // `flags` are the run's mode flags (read whenever a mode matters); `leave` is the orderly
    // exit, called with 1 by the fatal message box and with 0 by F10 at the page prompt.
    Screen(graphics::Platform& platform, mathtext::MathTextContext& text, const ModeFlags& flags,
           LeaveProgram leave);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    graphics::WindowSystem& windows() { return windows_; }
    mathtext::Renderer& renderer() { return renderer_; }
    mathtext::MathTextContext& text_context() { return text_; }

    // The problem screen: black background, the problem-number box, the timer box (test and
    // master mode), the problem window, the status line and the key legend between the boxes.
    void open_problem_screen();
    void close_problem_screen();
    graphics::WindowHolder& problem_number_box() { return problem_number_box_; }
    graphics::WindowHolder& timer_box() { return timer_box_; }
    graphics::WindowHolder& problem_window() { return problem_window_; }
    graphics::WindowHolder& status_line() { return status_line_; }

    // Draws `text` one character per cell in the status line and remembers it.
    void show_status(std::string_view text);
    const std::string& status_text() const { return status_text_; }

    // Shows `text` in the message box until a key is pressed. A fatal box then closes the
    // problem screen and leaves the program with exit code 1; it never returns.
    void message_box(std::string_view text, bool fatal);
    void alert_signal();
    void sound_tone(int hertz, int units);
    // Hands a screen reader the words of the math text `text` now shown.
    void speak(std::string_view text);

    // Starts counting from `minutes` allowed, of which `seconds_used` of the first minute are
    // already gone (a test resumed).
    void start_timer(int minutes, int seconds_used = 0);
    // Called whenever no key is waiting: counts the time used and, once a minute, redraws the
    // box of test mode. Ending a test whose time is up is left to its session.
    void tick_timer();
    // Counts the time used up to now without drawing: a save made on a screen that waited
    // for a key (help, a message, the solution) charges the time spent there.
    void count_time_to_now();
    int minutes_left() const { return minutes_left_; }
    // The seconds used of the minute under way (0 to 59), kept beside the minutes left.
    int seconds_used_of_minute() const { return seconds_used_of_minute_; }
    // Every second allowed has been used.
    bool time_is_up() const { return time_is_up_; }
    // Seconds used since the time allowed was counted from; it moves once a second.
    std::int64_t time_used() const { return time_used_; }
    // Test mode's box shows the minutes left; the timer redraws it, and so does each problem
    // shown.
    void show_minutes_left();
    // Master mode's box shows the algorithm behind the problem on screen.
    void show_algorithm_number(int key);

    // F1: the problem's help text, when the tutorial allows help.
    void show_math_help(const store::StateHeader& header, const lang::VariableStore& block);
    // F2: the formula editor's key summary.
    void show_computer_help();
    // Asks how a long text goes on; F10 leaves the program.
    mathtext::PageChoice page_prompt();
    // Waits at a pause or page code of a text read step by step: the status line says so
    // until a key, which goes no further, and then shows what it showed before.
    void pause_prompt();

    // Waits for one key; an extended key arrives as one negated scan code.
    int wait_key();

private:
    mathtext::RenderWindow current_render_window() const;
    void draw_box_text(graphics::WindowHolder& box, std::string_view text);
    void draw_listing_text(std::string_view text);
    void show_help_window(const graphics::WindowSpec& shape, std::string_view text, bool paging,
                          bool status_first);
    [[noreturn]] void leave(int code);
    void count_time_used(std::int64_t elapsed);

    graphics::Platform& platform_;
    mathtext::MathTextContext& text_;
    const ModeFlags& flags_;
    LeaveProgram leave_;
    graphics::WindowSystem windows_;
    mathtext::Renderer renderer_;

    graphics::WindowHolder problem_number_box_;
    graphics::WindowHolder timer_box_;
    graphics::WindowHolder problem_window_;
    graphics::WindowHolder status_line_;
    std::string status_text_;

    std::int64_t timer_start_ = 0;
    int minutes_allowed_ = 0;
    int seconds_used_at_start_ = 0;
    int minutes_left_ = 0;
    int seconds_used_of_minute_ = 0;
    std::int64_t time_used_ = 0;
    bool time_is_up_ = false;
    std::int64_t redraw_mark_ = 0;  // kept across tutorials
};

// The fixed key summary of the formula editor, as math text: fourteen lines.
std::string computer_help_text();

// Opens a fresh problem screen and draws `text` in the problem window as a problem's first
// text is drawn: line 1, column 1, margins 1 and 0, no paging. qxtool render and the
// screenshot tests draw through it.
void draw_problem_text(Screen& screen, std::string_view text);

}  // namespace qx::shell
