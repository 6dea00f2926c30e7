// Glyph bitmaps as the font builder shapes them: a byte per row, bit 7 the leftmost pixel, so
// every glyph is at most 8 pixels across; and the few operations that derive one glyph from
// another (placing a source glyph in a taller cell, emboldening, slanting, mirroring).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace qx::fonts {

struct Glyph {
    std::vector<std::uint8_t> rows;

    int height() const { return static_cast<int>(rows.size()); }
    bool pixel(int x, int y) const { return (rows[static_cast<std::size_t>(y)] >> (7 - x)) & 1; }
    void set(int x, int y) {
        rows[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    }
    bool blank() const;
};

Glyph blank_glyph(int height);
// Rows of '#' (set) and '.' (clear), leftmost pixel first; a row may be shorter than 8.
Glyph glyph_from_art(std::span<const std::string_view> art);
Glyph glyph_from_art(std::initializer_list<std::string_view> art);
// The source rows copied into a cell of `height` rows starting at row `top`; rows that fall
// outside the cell are dropped.
Glyph placed(const std::vector<std::uint8_t>& source, int height, int top);
// Every pixel doubled to the right: the bold style.
Glyph emboldened(const Glyph& glyph);
// Rows shifted right by `shift[y]` (negative: left); pixels pushed out of the byte are lost.
Glyph sheared(const Glyph& glyph, const std::vector<int>& shift);
// Top to bottom reversed.
Glyph flipped_vertically(const Glyph& glyph);
// Left and right exchanged about pixel column `axis` (x becomes 2 * axis - x).
Glyph mirrored_about(const Glyph& glyph, int axis);
// Pixels set in either glyph; both have the same height.
Glyph combined(const Glyph& a, const Glyph& b);

}  // namespace qx::fonts
