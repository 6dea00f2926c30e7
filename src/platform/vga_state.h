// The inner state of the graphics library, shared by the files that implement Vga: the pixel
// memory, the drawing state (colour, write mode, fill mask, viewport, clip, position), the
// registered fonts and the character-cell screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/font_file.h"
#include "platform/vga.h"

namespace qx::platform {

// A rectangle of screen pixels, corners inclusive; empty when x1 > x2 or y1 > y2.
struct Rect {
    int x1 = 0;
    int y1 = 0;
    int x2 = -1;
    int y2 = -1;

    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    bool empty() const { return x1 > x2 || y1 > y2; }
};

inline constexpr Rect kScreenRect{0, 0, kScreenWidth - 1, kScreenHeight - 1};

// The rectangle with the corners given in either order.
Rect normalized_rect(int x1, int y1, int x2, int y2);
Rect intersect(const Rect& a, const Rect& b);

// One character cell of the emulated text screen.
struct TextCell {
    std::uint8_t code = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
};

inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
// Character rows of mode 18: 480 pixel rows of 16-pixel cells.
inline constexpr int kGraphicsTextRows = kScreenHeight / kCellHeight;
inline constexpr int kTextMode = -1;
inline constexpr int kGraphicsMode = 18;

struct VgaState {
    explicit VgaState(EventLog& log) : events(log) {}

    EventLog& events;
    int mode = kTextMode;
    ScreenImage pixels = ScreenImage(kScreenWidth * kScreenHeight, 0);

    // Drawing state of mode 18. Positions are viewport coordinates; the clip is in screen
    // coordinates.
    int color = 15;
    int write_mode = Vga::kWriteReplace;
    std::optional<FillMask> fill_mask;
    int origin_x = 0;
    int origin_y = 0;
    Rect clip = kScreenRect;
    int x = 0;
    int y = 0;

    std::vector<BitmapFont> fonts;
    std::optional<std::size_t> font;  // index into fonts

    // Character cells: the text screen of the start mode, and the cursor and colours that
    // both modes use.
    std::array<TextCell, kTextColumns * kTextRows> cells;
    int text_color = 7;
    int background = 0;
    int row = 1;
    int column = 1;

    // Viewport coordinates to screen coordinates. Far-off values are pulled in to a range where
    // the drawing arithmetic cannot overflow; such points are off the screen either way.
    static int clamp_coordinate(long long value) {
        constexpr long long kLimit = 1LL << 28;
        return static_cast<int>(value < -kLimit ? -kLimit : value > kLimit ? kLimit : value);
    }
    int screen_x(int vx) const { return clamp_coordinate(static_cast<long long>(vx) + origin_x); }
    int screen_y(int vy) const { return clamp_coordinate(static_cast<long long>(vy) + origin_y); }

    std::uint8_t& at(int sx, int sy) {
        return pixels[static_cast<std::size_t>(sy) * kScreenWidth + static_cast<std::size_t>(sx)];
    }
    std::uint8_t at(int sx, int sy) const {
        return pixels[static_cast<std::size_t>(sy) * kScreenWidth + static_cast<std::size_t>(sx)];
    }

    // Pixel writes in screen coordinates, each a no-op outside the clip region.
    void plot_replace(int sx, int sy, int index);
    // The current colour combined by the write mode: replace, or AND with the screen.
    void plot_written(int sx, int sy);
    // The fill mask at this screen position: a set bit paints the current colour, a clear
    // bit leaves the pixel as it is.
    void plot_masked(int sx, int sy);
    bool mask_bit(int sx, int sy) const;
    // A horizontal run of masked pixels, clipped.
    void fill_span(int sy, int sx1, int sx2);

    void reset_drawing_state();
};

// The state behind a Vga; the free drawing routines of this folder work on the base.
struct Vga::State : VgaState {
    using VgaState::VgaState;
};

}  // namespace qx::platform
