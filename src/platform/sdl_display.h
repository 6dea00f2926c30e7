// The window backend: the screen shown in an SDL window at twice its size, scaled by whole
// numbers when the window is resized, its keyboard, and tones through the sound device.
#pragma once

#include <deque>
#include <memory>

#include "platform/vga.h"

namespace qx::platform {

class SdlDisplay {
public:
    // Opens the window; with no display to open it on, a FatalError that says so.
    SdlDisplay();
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void show(const ScreenImage& pixels);
    // Appends the keys typed since the last call, waiting up to `timeout_ms` for an event when
    // none is pending (0: no wait). Returns false once the window has been closed.
    bool collect_keys(std::deque<int>& keys, int timeout_ms);
    // A square wave of `hertz` for `milliseconds`, returning when it has played. Without a
    // sound device it only waits.
    void play_tone(int hertz, int milliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qx::platform
