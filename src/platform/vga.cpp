// The graphics library's core: video modes, drawing state, viewport and clip, pixel
// writes through the write mode and the fill mask, and the snapshot of the whole screen.
#include "platform/vga.h"

#include <algorithm>

#include "platform/text_font.h"
#include "platform/vga_state.h"

namespace qx::platform {

Rect normalized_rect(int x1, int y1, int x2, int y2) {
    return Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

Rect intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2),
                std::min(a.y2, b.y2)};
}

void VgaState::plot_replace(int sx, int sy, int index) {
    if (clip.contains(sx, sy)) at(sx, sy) = static_cast<std::uint8_t>(index & 15);
}

void VgaState::plot_written(int sx, int sy) {
    if (!clip.contains(sx, sy)) return;
    std::uint8_t& pixel = at(sx, sy);
    pixel = write_mode == Vga::kWriteAnd ? static_cast<std::uint8_t>(pixel & color)
                                         : static_cast<std::uint8_t>(color);
}

bool VgaState::mask_bit(int sx, int sy) const {
    if (!fill_mask) return true;
    // The pattern is tied to the screen, not to the shape, so neighbouring fills line up.
    return ((*fill_mask)[static_cast<std::size_t>(sy & 7)] >> (7 - (sx & 7))) & 1;
}

void VgaState::plot_masked(int sx, int sy) {
    if (clip.contains(sx, sy) && mask_bit(sx, sy)) at(sx, sy) = static_cast<std::uint8_t>(color);
}

void VgaState::fill_span(int sy, int sx1, int sx2) {
    if (sy < clip.y1 || sy > clip.y2) return;
    const int from = std::max(sx1, clip.x1);
    const int to = std::min(sx2, clip.x2);
    if (from > to) return;
    // The row of the mask decides the whole span: a full row (or no mask) paints it solid in
    // one go, an empty row leaves it alone, and only a mixed row goes pixel by pixel.
    const std::uint8_t row_bits = fill_mask ? (*fill_mask)[static_cast<std::size_t>(sy & 7)] : 0xFF;
    if (row_bits == 0) return;
    std::uint8_t* const row_pixels = &at(0, sy);
    const auto paint = static_cast<std::uint8_t>(color);
    if (row_bits == 0xFF) {
        std::fill(row_pixels + from, row_pixels + to + 1, paint);
        return;
    }
    for (int sx = from; sx <= to; ++sx) {
        if ((row_bits >> (7 - (sx & 7))) & 1) row_pixels[sx] = paint;
    }
}

// A mode set starts graphics afresh, as the display adapter does.
void VgaState::reset_drawing_state() {
    color = 15;
    write_mode = Vga::kWriteReplace;
    fill_mask.reset();
    origin_x = 0;
    origin_y = 0;
    clip = kScreenRect;
    x = 0;
    y = 0;
    row = 1;
    column = 1;
}

Vga::Vga(EventLog& events) : state_(std::make_unique<State>(events)) {}

Vga::~Vga() = default;

// Returns the number of character rows of the new mode, 0 for a mode this screen cannot show.
int Vga::set_video_mode(int mode) {
    State& s = *state_;
    if (mode != kGraphicsMode && mode != kTextMode) return 0;
    s.mode = mode;
    s.reset_drawing_state();
    std::fill(s.pixels.begin(), s.pixels.end(), std::uint8_t{0});
    s.cells.fill(TextCell{' ', static_cast<std::uint8_t>(s.text_color),
                          static_cast<std::uint8_t>(s.background)});
    return mode == kGraphicsMode ? kGraphicsTextRows : kTextRows;
}

int Vga::video_mode() const { return state_->mode; }

void Vga::set_color(int index) { state_->color = index & 15; }

int Vga::color() const { return state_->color; }

// Only AND is a mode of its own; every other value replaces, as 3 does.
void Vga::set_write_mode(int mode) {
    state_->write_mode = mode == kWriteAnd ? kWriteAnd : kWriteReplace;
}

void Vga::set_viewport(int x1, int y1, int x2, int y2) {
    State& s = *state_;
    const Rect area = normalized_rect(x1, y1, x2, y2);
    s.origin_x = area.x1;
    s.origin_y = area.y1;
    s.clip = intersect(area, kScreenRect);
}

void Vga::set_clip_region(int x1, int y1, int x2, int y2) {
    state_->clip = intersect(normalized_rect(x1, y1, x2, y2), kScreenRect);
}

int Vga::get_pixel(int x, int y) const {
    const State& s = *state_;
    const long long sx = static_cast<long long>(x) + s.origin_x;
    const long long sy = static_cast<long long>(y) + s.origin_y;
    if (sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) return -1;
    return s.at(static_cast<int>(sx), static_cast<int>(sy));
}

// Text mode is drawn from the character cells with the character generator; the pixel rows
// below the 25th character row stay black.
ScreenImage Vga::snapshot() const {
    const State& s = *state_;
    if (s.mode == kGraphicsMode) return s.pixels;
    ScreenImage image(kScreenWidth * kScreenHeight, 0);
    const auto& glyphs = text_mode_font();
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const TextCell& cell = s.cells[static_cast<std::size_t>(row * kTextColumns + column)];
            const TextGlyph& glyph = glyphs[cell.code];
            for (int gy = 0; gy < kCellHeight; ++gy) {
                const std::size_t line =
                    static_cast<std::size_t>(row * kCellHeight + gy) * kScreenWidth;
                for (int gx = 0; gx < kCellWidth; ++gx) {
                    const bool set = (glyph[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1;
                    image[line + static_cast<std::size_t>(column * kCellWidth + gx)] =
                        set ? cell.foreground : cell.background;
                }
            }
        }
    }
    return image;
}

}  // namespace qx::platform
