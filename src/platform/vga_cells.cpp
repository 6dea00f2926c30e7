// Character-cell output, as a text screen behaves: 80 columns, rows and columns from 1, a
// newline starting the next row, long lines wrapping and the screen scrolling up at the bottom.
// In text mode the cells are the 80x25 text screen; in mode 18 they are 8x16-pixel cells drawn
// straight into the pixels, 30 rows of them, with the character generator's glyphs and the
// cell background painted in the background colour. Every output is logged as a text event.
#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "platform/text_font.h"
#include "platform/vga.h"
#include "platform/vga_state.h"

namespace qx::platform {
namespace {

int cell_rows(const VgaState& s) {
    return s.mode == kGraphicsMode ? kGraphicsTextRows : kTextRows;
}

void draw_graphics_cell(VgaState& s, int row, int column, std::uint8_t code) {
    const TextGlyph& glyph = text_mode_font()[code];
    const int left = (column - 1) * kCellWidth;
    const int top = (row - 1) * kCellHeight;
    for (int gy = 0; gy < kCellHeight; ++gy) {
        for (int gx = 0; gx < kCellWidth; ++gx) {
            const bool set = (glyph[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1;
            s.at(left + gx, top + gy) =
                static_cast<std::uint8_t>(set ? s.text_color : s.background);
        }
    }
}

void put_cell(VgaState& s, int row, int column, std::uint8_t code) {
    if (s.mode == kGraphicsMode) {
        draw_graphics_cell(s, row, column, code);
        return;
    }
    s.cells[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))] =
        TextCell{code, static_cast<std::uint8_t>(s.text_color),
                 static_cast<std::uint8_t>(s.background)};
}

// Moves every row up by one and blanks the bottom row in the background colour.
void scroll_up(VgaState& s) {
    if (s.mode == kGraphicsMode) {
        const std::size_t band = static_cast<std::size_t>(kCellHeight) * kScreenWidth;
        std::memmove(s.pixels.data(), s.pixels.data() + band, s.pixels.size() - band);
        std::fill(s.pixels.end() - static_cast<std::ptrdiff_t>(band), s.pixels.end(),
                  static_cast<std::uint8_t>(s.background));
        return;
    }
    std::copy(s.cells.begin() + kTextColumns, s.cells.end(), s.cells.begin());
    std::fill(s.cells.end() - kTextColumns, s.cells.end(),
              TextCell{' ', static_cast<std::uint8_t>(s.text_color),
                       static_cast<std::uint8_t>(s.background)});
}

void next_row(VgaState& s) {
    s.column = 1;
    if (s.row < cell_rows(s)) {
        ++s.row;
    } else {
        scroll_up(s);
    }
}

}  // namespace

void Vga::set_text_color(int index) { state_->text_color = index & 15; }

// The colour is a palette index; only its low four bits count.
void Vga::set_background_color(long color) { state_->background = static_cast<int>(color & 15); }

// Every area clears the whole screen to the background colour and homes the cursor.
void Vga::clear_screen(int /*area*/) {
    State& s = *state_;
    if (s.mode == kGraphicsMode) {
        std::fill(s.pixels.begin(), s.pixels.end(), static_cast<std::uint8_t>(s.background));
    } else {
        s.cells.fill(TextCell{' ', static_cast<std::uint8_t>(s.text_color),
                              static_cast<std::uint8_t>(s.background)});
    }
    s.row = 1;
    s.column = 1;
}

// Positions off the screen are moved to its nearest edge.
void Vga::set_text_position(int row, int column) {
    State& s = *state_;
    s.row = std::clamp(row, 1, cell_rows(s));
    s.column = std::clamp(column, 1, kTextColumns);
}

void Vga::output_text(std::string_view text) {
    State& s = *state_;
    s.row = std::min(s.row, cell_rows(s));
    s.events.text(s.row, s.column, text);
    for (const char ch : text) {
        if (ch == '\n') {
            next_row(s);
            continue;
        }
        if (ch == '\r') {
            s.column = 1;
            continue;
        }
        put_cell(s, s.row, s.column, static_cast<std::uint8_t>(ch));
        if (++s.column > kTextColumns) next_row(s);
    }
}

}  // namespace qx::platform
