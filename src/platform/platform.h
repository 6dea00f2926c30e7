// The machine the system runs on: screen, keyboard, clock, speaker, the event log and the
// screenshots, set up from the environment (QX_VIDEO, QX_KEYS, QX_SHOTS, QX_CLOCK, QX_EVENTS).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vga.h"

namespace qx::platform {

struct Settings {
    bool headless = false;            // QX_VIDEO=headless
    std::string key_script_path;      // QX_KEYS
    std::string shots_folder;         // QX_SHOTS
    std::optional<std::int64_t> virtual_clock_start;  // QX_CLOCK
    std::string events_path;          // QX_EVENTS

    // Reads the QX_ variables; an unknown QX_VIDEO value is a FatalError naming it.
    static Settings from_environment();
};

class EventLog {
public:
    // An empty path keeps no log; a log that cannot be opened is a FatalError.
    explicit EventLog(const std::string& path);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    void tone(int hertz, int units);
    void box(std::string_view text);
    void text(int row, int column, std::string_view text);
    void shot(std::string_view name);
    void exit(int code);

private:
    void write_line(const std::string& line);
    std::FILE* file_ = nullptr;
};

// A clock reading as the local date, "%B %d, %Y" ("December 22, 2026").
std::string format_local_date(std::int64_t seconds);

// Event-log escaping: bytes outside printable ASCII and the backslash become \xHH.
std::string escape_text(std::string_view bytes);
// The reverse, also accepting "\\" for a backslash; qxtool reads its texts this way.
std::string unescape_text(std::string_view text);

// A run whose platform cannot start (a bad setting, a key script that cannot be read, no
// display) still ends as every run ends: when QX_SHOTS and QX_EVENTS are set, exit.png of the
// screen as it stands at the start (the blank text screen), then the message as a box, the
// shot and "exit 1" in the log. Both variables are read here, since the settings may be what
// failed; whatever cannot be written is left out.
void record_failed_start(std::string_view message);

class Platform {
public:
    explicit Platform(const Settings& settings);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Vga& vga();
    EventLog& events();

    // Keys as the problem loop reads them: an ordinary key is its character code; an extended
    // key (0 then its PC scan code) is the negated scan code. Key-script keys come first.
    // Throws SessionClosed when the window is closed, or when a headless run has used up its
    // key script (or has none) and the program asks for another key.
    int poll_key();   // 0 when no key is waiting
    int wait_key();   // blocks
    // The DOS-style pair over the same queue: 0 then the scan code for an extended key.
    bool key_hit();
    int read_key_byte();

    // Seconds since 1970, real or virtual (QX_CLOCK), and the local date as "%B %d, %Y".
    std::int64_t clock_seconds() const;
    std::string local_date() const;
    // Seconds on a clock that never goes back, for measuring time that passes: the virtual
    // clock under QX_CLOCK, else the machine's steady clock, which setting the date does not
    // move. Only differences of its readings mean anything.
    std::int64_t elapsed_seconds() const;
    // The clock is virtual (QX_CLOCK): time passes only as the key script says.
    bool virtual_clock() const;

    // A square-wave tone; `units` are delay units of 5 ms each. Logged as "tone HZ UNITS".
    void sound_tone(int hertz, int units);
    // Hands the display the words on the screen for a screen reader; headless, nothing.
    // The event log is not told: it records what is drawn and sounded.
    void speak(std::string_view words);

    // Writes the screen to NAME.png in the shots folder (if one is set) and logs "shot NAME".
    void take_shot(const std::string& name);
    // Shows the current screen now (the window backend; headless does nothing).
    void present();
    // Tells the display what the screen is waiting for: the problem loop's state and, on the
    // menu, where its selection is ("menu SELECTED FIRST_VISIBLE COUNT"), in an answer whether
    // the cursor is above or below the answer line ("editing work", "editing answer"). The
    // page shows the buttons that fit and turns a click on the screen into keys.
    void tell_screen(const std::string& what);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qx::platform
