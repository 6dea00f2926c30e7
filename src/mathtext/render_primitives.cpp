// The renderer's drawing primitives on the character grid: one cell, the three kinds of
// horizontal line (radical overline, fraction bar, page rule), clearing rows and scrolling.
// Normal mode uses cells of 8 by 9 pixels whose glyph covers two rows; small mode (graph
// labels) cells of 6 by 4 pixels placed from the label origin, in the small font.
#include "mathtext/render.h"

#include <algorithm>
#include <string>

#include "mathtext/work_buffer.h"

namespace qx::mathtext {

namespace {

constexpr int kSmallCellWidth = 6;
constexpr int kSmallRowHeight = 4;
// A small glyph in a normal cell stands this far below the cell's top and one pixel in from
// its left: a small numerator's digits then end level with the top of the digits beside it,
// and a small denominator's reach the middle of them.
constexpr int kSmallGlyphDrop = 2;
constexpr int kSmallGlyphInset = 1;
constexpr int kSmallGlyphWidth = 6;
// Scrolling moves the window in bands of this height, so one small buffer serves.
constexpr int kScrollBand = 20;
constexpr int kWhite = 15;

}  // namespace

int colour_of_type(int colour_type, int text_color) {
    switch (colour_type) {
        case 2: return 12;  // light red
        case 3: return 2;   // green
        case 4: return 9;   // light blue
        case 5: return 4;   // red
        default: return text_color;
    }
}

Renderer::Renderer(platform::Vga& vga, MathTextContext& context, WindowSource window)
    : vga_(vga), context_(context), window_(std::move(window)) {}

int Renderer::palette_colour(int colour_type) const {
    return colour_of_type(colour_type, window_().text_color);
}

int columns_shown(int width) { return (width - 1) / kCellWidth; }

int Renderer::window_columns() const { return columns_shown(window_().width()); }

// Lines follow the write mode (AND while a window is selected); the colour goes back to the
// window's text colour afterwards, as after every drawing operation.
void Renderer::line(int x1, int y1, int x2, int y2, int colour) {
    vga_.set_color(colour);
    vga_.move_to(x1, y1);
    vga_.line_to(x2, y2);
    vga_.set_color(window_().text_color);
}

// Filled rectangles always replace what they cover, so white clears any colour.
void Renderer::fill(int x1, int y1, int x2, int y2, int colour) {
    vga_.set_fill_mask(std::nullopt);
    vga_.set_color(colour);
    vga_.draw_rectangle(platform::Vga::kFilled, x1, y1, x2, y2);
}

void Renderer::draw_cell(int row, int column, Code code, int colour_type) {
    const std::string glyph(1, static_cast<char>(code));
    if (context_.mode == DrawMode::small) {
        vga_.set_color(palette_colour(colour_type));
        vga_.select_font("n1");
        vga_.move_to(kSmallCellWidth * column + label_x_ + 1, kSmallRowHeight * row + label_y_ - 10);
        vga_.draw_font_text(glyph);
        vga_.select_font("n2");
    } else if (code == MT_DRAW_ERASE) {
        const int x = kCellWidth * column, y = kRowHeight * (row - 1);
        fill(x, y, x + kCellWidth - 1, y + 2 * kRowHeight - 1, kWhite);
    } else {
        vga_.set_color(palette_colour(colour_type));
        vga_.move_to(kCellWidth * column, kRowHeight * (row - 1));
        vga_.draw_font_text(glyph);
    }
    vga_.set_color(window_().text_color);
}

void Renderer::draw_overline(int row, int first_column, int last_column, int colour_type) {
    if (context_.mode == DrawMode::small) {
        const int y = kSmallRowHeight * row + label_y_ - 11;
        line(kSmallCellWidth * first_column + label_x_, y,
             kSmallCellWidth * last_column + label_x_ + 8, y, palette_colour(colour_type));
        return;
    }
    const int y = kRowHeight * row - 8;
    line(kCellWidth * first_column, y, kCellWidth * last_column + 12, y, palette_colour(colour_type));
}

void Renderer::draw_fraction_bar(int row, int first_column, int last_column, int colour_type) {
    if (context_.mode == DrawMode::small) {
        const int y = kSmallRowHeight * row + label_y_ - 6;
        line(kSmallCellWidth * first_column + label_x_ - 1, y,
             kSmallCellWidth * last_column + label_x_ + 9, y, palette_colour(colour_type));
        return;
    }
    const int y = kRowHeight * row - 1;
    line(kCellWidth * first_column - 3, y, kCellWidth * last_column + 11, y,
         palette_colour(colour_type));
}

void Renderer::draw_small_cell(int row, int column, Code code, int colour_type) {
    if (context_.mode == DrawMode::small) return draw_cell(row, column, code, colour_type);
    vga_.set_color(palette_colour(colour_type));
    vga_.select_font("n1");
    vga_.move_to(kCellWidth * column + kSmallGlyphInset, kRowHeight * (row - 1) + kSmallGlyphDrop);
    vga_.draw_font_text(std::string(1, static_cast<char>(code)));
    vga_.select_font("n2");
    vga_.set_color(window_().text_color);
}

// The bar lies on the blank top row of the denominator's small glyphs, on the row below.
void Renderer::draw_small_fraction_bar(int row, int first_column, int last_column, int colour_type) {
    if (context_.mode == DrawMode::small) return draw_fraction_bar(row, first_column, last_column, colour_type);
    const int y = kRowHeight * row + kSmallGlyphDrop;
    line(kCellWidth * first_column, y, kCellWidth * last_column + kSmallGlyphInset + kSmallGlyphWidth - 1, y,
         palette_colour(colour_type));
}

void Renderer::draw_rule(int row, int first_column, int last_column) {
    const int y = kRowHeight * row - 1;
    line(kCellWidth * first_column - 3, y, kCellWidth * last_column + 3, y, window_().text_color);
}

void Renderer::clear_rows(int first_row, int last_row) {
    const RenderWindow w = window_();
    fill(0, kRowHeight * (first_row - 1), w.width(), kRowHeight * last_row, w.background);
    vga_.set_color(w.text_color);
}

void Renderer::select_current_window() {
    const RenderWindow w = window_();
    vga_.set_viewport(w.x1, w.y1, w.x2 - 1, w.y2 - 1);
    vga_.set_color(w.text_color);
    vga_.set_write_mode(platform::Vga::kWriteAnd);
}

// The contents move up in bands of 20 pixels, each saved and put back 9·n pixels higher; the
// bands are taken from the top down, so each lands on rows already copied.
void Renderer::scroll_rows(int n) {
    select_current_window();
    const RenderWindow w = window_();
    const int last_x = w.width() - 1, last_y = w.height() - 1;
    const int shift = kRowHeight * std::max(n, 0);
    if (shift > 0 && shift < last_y) {
        WorkBuffer band = allocate_zeroed(vga_.image_size(0, 0, last_x, kScrollBand));
        int k = 0;
        for (; (k + 1) * kScrollBand + shift < last_y; ++k) {
            vga_.get_image(0, k * kScrollBand + shift, last_x, (k + 1) * kScrollBand + shift, band);
            vga_.put_image(0, k * kScrollBand, band, platform::Vga::kPutCopy);
        }
        vga_.get_image(0, k * kScrollBand + shift, last_x, last_y, band);
        vga_.put_image(0, k * kScrollBand, band, platform::Vga::kPutCopy);
    }
    fill(0, std::max(w.height() - shift, 0), w.width(), w.height(), w.background);
    vga_.set_color(w.text_color);
}

}  // namespace qx::mathtext
