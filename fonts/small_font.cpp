// Reduction of the normal font to the small one. Each small pixel is set when any pixel of its
// group of normal pixels is, so one-pixel strokes never vanish. The groups follow the normal
// font's structure rather than a fixed ratio: the capitals and digits (normal rows 4 to 13)
// land on small rows 1 to 7, the minus sign (row 9) on row 4 where the small fraction bar is
// drawn, the descenders on row 8; row 0 stays blank for the fraction bar of a denominator.
// Columns 3 and 4, the middle of most glyphs, share one small column, which keeps glyphs
// symmetric and leaves small column 5 blank between neighbours. A stroke from the top to the
// bottom of a normal cell still spans the small cell, so the small stacked pieces join too.
#include "small_font.h"

#include <array>
#include <string_view>

#include "glyph.h"
#include "platform/errors.h"

namespace qx::fonts {
namespace {

constexpr int kNormalHeight = 18;
// Small row of each normal row, and small column of each normal column.
constexpr std::array<int, kNormalHeight> kRowGroup = {0, 0, 1, 1, 1, 2, 3, 4, 4,
                                                      4, 5, 6, 6, 7, 8, 8, 8, 8};
constexpr std::array<int, 8> kColumnGroup = {0, 0, 1, 2, 2, 3, 4, 4};

struct DrawnSmall {
    std::uint8_t code;
    std::array<std::string_view, kSmallHeight> art;  // rows of at most 6 columns
};

// Digits, signs and the letters that reduce poorly (those of axis names and function names
// first), drawn 5 pixels wide on rows 1 to 7 with descenders on row 8.
const DrawnSmall kDrawn[] = {
    {'0', {"", ".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###.", ""}},
    {'1', {"", "..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###.", ""}},
    {'2', {"", ".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####", ""}},
    {'3', {"", ".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###.", ""}},
    {'4', {"", "...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#.", ""}},
    {'5', {"", "#####", "#....", "####.", "....#", "....#", "#...#", ".###.", ""}},
    {'6', {"", "..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###.", ""}},
    {'7', {"", "#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#...", ""}},
    {'8', {"", ".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###.", ""}},
    {'9', {"", ".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##..", ""}},
    {'+', {"", "", "..#..", "..#..", "#####", "..#..", "..#..", "", ""}},
    {'-', {"", "", "", "", "#####", "", "", "", ""}},
    {'=', {"", "", "", "#####", "", "#####", "", "", ""}},
    {'.', {"", "", "", "", "", "", "", "..#..", ""}},
    {',', {"", "", "", "", "", "", "", "..#..", ".#..."}},
    {'*', {"", "", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "", ""}},
    {'<', {"", "", "...#.", "..#..", ".#...", "..#..", "...#.", "", ""}},
    {'>', {"", "", ".#...", "..#..", "...#.", "..#..", ".#...", "", ""}},
    {'(', {"", "...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#.", ""}},
    {')', {"", ".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#...", ""}},
    {'g', {"", "", "", ".####", "#...#", "#...#", ".####", "....#", ".###."}},
    {'k', {"", "#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#.", ""}},
    {'x', {"", "", "", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", ""}},
    {'y', {"", "", "", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'v', {"", "", "", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", ""}},
    {'w', {"", "", "", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", ""}},
    {'z', {"", "", "", "#####", "...#.", "..#..", ".#...", "#####", ""}},
    {'a', {"", "", "", ".###.", "....#", ".####", "#...#", ".####", ""}},
    {'s', {"", "", "", ".####", "#....", ".###.", "....#", "####.", ""}},
    {'Q', {"", ".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#", ""}},
    {0x21, {"", "...#.", "..#..", ".#...", "..#..", "...#.", "", ".###.", ""}},  // <=
    {0x26, {"", ".#...", "..#..", "...#.", "..#..", ".#...", "", ".###.", ""}},  // >=
    {0x5C, {"", "", "", ".#.#.", "#.#.#", ".#.#.", "", "", ""}},                 // infinity
    {0x60, {"", "", "", "..#..", ".#.#.", "..#..", "", "", ""}},                 // ring
    {0xE1, {"", "", "", ".##.#", "#..#.", "#..#.", "#..#.", ".##.#", ""}},       // alpha
};

Glyph reduced(const platform::BitmapFont& normal, int code) {
    Glyph glyph = blank_glyph(kSmallHeight);
    for (int y = 0; y < kNormalHeight; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (normal.pixel(code, x, y)) {
                glyph.set(kColumnGroup[static_cast<std::size_t>(x)],
                          kRowGroup[static_cast<std::size_t>(y)]);
            }
        }
    }
    return glyph;
}

// The bold digits of the small size: the drawn digits doubled to the right.
constexpr std::uint8_t kAlternateDigits = 0x10;

}  // namespace

platform::BitmapFont build_small_font(const platform::BitmapFont& normal) {
    if (normal.width != 8 || normal.height != kNormalHeight) {
        throw FatalError("The small font is reduced from an 8 by 18 font.");
    }
    std::array<Glyph, 256> glyphs;
    for (int code = 0; code < 256; ++code) {
        glyphs[static_cast<std::size_t>(code)] = reduced(normal, code);
    }
    for (const DrawnSmall& drawn : kDrawn) glyphs[drawn.code] = glyph_from_art(drawn.art);
    for (int digit = 0; digit < 10; ++digit) {
        glyphs[kAlternateDigits + static_cast<std::size_t>(digit)] =
            emboldened(glyphs[static_cast<std::size_t>('0' + digit)]);
    }
    platform::BitmapFont font{"n1", kSmallWidth, kSmallHeight, {}};
    for (const Glyph& glyph : glyphs) {
        font.rows.insert(font.rows.end(), glyph.rows.begin(), glyph.rows.end());
    }
    return font;
}

}  // namespace qx::fonts
