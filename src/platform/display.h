// The screen a person looks at, with its keyboard and speaker: the desktop window or the web
// page's canvas. A headless run has none. Each build links exactly one backend, which
// provides open_display.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vga.h"

namespace qx::platform {

class Display {
public:
    virtual ~Display() = default;

    virtual void show(const ScreenImage& pixels) = 0;
    // A display whose show() costs little when nothing changed is shown the screen before every
    // wait for a key, so that what it shows while the program waits is never behind.
    virtual bool shows_cheaply() const { return false; }
    // Appends the keys typed since the last call, waiting up to `timeout_ms` for one when none
    // is pending (0: no wait). Returns false once the display has been closed.
    virtual bool collect_keys(std::deque<int>& keys, int timeout_ms) = 0;
    // A square wave of `hertz` for `milliseconds`, returning when it has played; without a
    // sound device it only waits.
    virtual void play_tone(int hertz, int milliseconds) = 0;
    // The words on the screen as a screen reader should say them: the first words after a key
    // replace what was said, later ones add to it. Only the web page has a reader to hand
    // them to; the window ignores them.
    virtual void speak(std::string_view words, bool after_key) {
        static_cast<void>(words);
        static_cast<void>(after_key);
    }
    // What the program is waiting for, in a few words (see Platform::tell_screen); a display
    // with nothing around the screen ignores it.
    virtual void tell_screen(const std::string& /*what*/) {}
};

// Opens the build's display; when it cannot be shown, a FatalError that says why.
std::unique_ptr<Display> open_display();

}  // namespace qx::platform
