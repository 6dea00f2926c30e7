// A headless machine in graphics mode with the committed fonts, a Screen over it, and helpers
// that look at the pixels, shared by the drawing and screen tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mathtext/layout_context.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/scratch_folder.h"
#include "platform/test_graphics.h"
#include "shell/screen.h"

namespace qx::shell::testing {

inline std::string code(mathtext::Code c) { return std::string(1, static_cast<char>(c)); }

// A rectangle of screen pixels, corners inclusive.
struct Area {
    int x1, y1, x2, y2;
};

// Pixels of `area` that are not `colour`.
inline int count_other(const platform::ScreenImage& screen, const Area& area, int colour) {
    int count = 0;
    for (int y = area.y1; y <= area.y2; ++y) {
        for (int x = area.x1; x <= area.x2; ++x) {
            if (screen[static_cast<std::size_t>(y * platform::kScreenWidth + x)] != colour) ++count;
        }
    }
    return count;
}

inline int count_colour(const platform::ScreenImage& screen, const Area& area, int colour) {
    const int all = (area.x2 - area.x1 + 1) * (area.y2 - area.y1 + 1);
    return all - count_other(screen, area, colour);
}

struct ScreenSetup {
    ModeFlags flags;
    std::string keys;  // key script text; empty: none
    std::optional<std::int64_t> clock;
};

class ScreenFixture {
public:
    explicit ScreenFixture(const ScreenSetup& setup = {}) : flags_(setup.flags) {
        platform::Settings settings;
        settings.headless = true;
        settings.events_path = folder_.file("events.log");
        if (!setup.keys.empty()) settings.key_script_path = folder_.write("keys.txt", setup.keys);
        settings.virtual_clock_start = setup.clock;
        platform_ = std::make_unique<platform::Platform>(settings);
        platform::testing::enter_test_graphics(platform_->vga());
        screen_ = std::make_unique<Screen>(*platform_, text_, flags_, [this](int code) {
            left_with_.push_back(code);
            throw ProgramExit{code};
        });
    }

    platform::Platform& platform() { return *platform_; }
    platform::Vga& vga() { return platform_->vga(); }
    Screen& screen() { return *screen_; }
    mathtext::Renderer& renderer() { return screen_->renderer(); }
    platform::ScreenImage snapshot() { return vga().snapshot(); }
    // The exit codes the screen left the program with.
    const std::vector<int>& left_with() const { return left_with_; }
    std::string events() const { return platform::testing::ScratchFolder::read(folder_.file("events.log")); }
    const platform::testing::ScratchFolder& folder() const { return folder_; }

private:
    platform::testing::ScratchFolder folder_;
    ModeFlags flags_;
    mathtext::MathTextContext text_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<Screen> screen_;
    std::vector<int> left_with_;
};

}  // namespace qx::shell::testing
