// The window backend: the screen shown in an SDL window at twice its size, scaled by whole
// numbers when the window is resized, its keyboard, and tones through the sound device.
#pragma once

#include <memory>

#include "platform/display.h"

namespace qx::platform {

class SdlDisplay final : public Display {
public:
    // Opens the window; with no display to open it on, a FatalError that says so.
    SdlDisplay();
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void show(const ScreenImage& pixels) override;
    bool collect_keys(std::deque<int>& keys, int timeout_ms) override;
    void play_tone(int hertz, int milliseconds) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qx::platform
