// Code assignments of the normal font. Printable ASCII keeps its glyphs except where the math
// text gives a code another symbol; the plain characters those codes displace get codes of
// their own. Codes not assigned here stay blank, which is what the renderer relies on for the
// structure codes it draws as ordinary glyphs (cell and line separators, script openers).
#include "normal_font.h"

#include <utility>

#include "drawn_glyphs.h"

namespace qx::fonts {
namespace {

constexpr int kWidth = 8;
// Source rows go to cell rows 0 to 15. That centres digits and capitals (source rows 4 to 13)
// in the 18-row cell and puts the minus sign on row 9, next to the fraction bar the renderer
// draws on row 8; the radical overline on row 1 still clears the tallest letters (row 3).
constexpr int kSourceTop = 0;

struct SymbolSource {
    std::uint8_t code;
    char32_t source;
};

// Codes whose glyph is a source glyph other than their ASCII one.
constexpr SymbolSource kSymbols[] = {
    {0x21, U'\u2264'},  // less than or equal
    {0x26, U'\u2265'},  // greater than or equal
    {0x5C, U'\u221E'},  // infinity
    {0x5E, U'\u00F7'},  // division sign
    {0x5F, U'\u00B7'},  // centred dot
    {0x60, U'\u2218'},  // ring: degree, composition
    {0x7E, U'\u03C0'},  // pi
    {0xA2, U'\u2260'},  // not equal
    {0xA3, U'\u2250'},  // approaches: dot over equals
    {0xA4, U'\u00B1'},  // plus or minus
    {0xBB, U'|'},       // vertical bar of one row
    {0xD3, U'\u2211'},  // summation sign
    {0xE1, U'\u03B1'},  // alpha
    {0xE2, U'\u03B2'},  // beta
    {0xE3, U'\u03B3'},  // gamma
    {0xE4, U'\u03B4'},  // delta
    {0xE5, U'\u03B5'},  // epsilon
    {0xE6, U'\u2208'},  // element of
    {0xE7, U'\u2202'},  // partial derivative
    {0xE8, U'\u03BB'},  // lambda
    {0xE9, U'&'},       // the plain characters whose ASCII codes show symbols
    {0xEA, U'`'},
    {0xEB, U'~'},
    {0xEC, U'\\'},
    {0xED, U'\u2190'},  // arrows left, up, down, right
    {0xEE, U'\u2191'},
    {0xEF, U'\u2193'},
    {0xF0, U'\u2192'},
    {0xF1, U'_'},
    {0xF3, U'\u03C3'},  // sigma
    {0xF4, U'\u03B8'},  // theta
    {0xFF, U'!'},       // factorial
};

constexpr std::uint8_t kCursor = 0x01;
constexpr std::uint8_t kAlternateDigits = 0x10;  // 0x10 to 0x19: the digits 0 to 9
constexpr std::uint8_t kPlaceholder = 0x1C;
constexpr std::uint8_t kRadical = 0x40;
constexpr std::uint8_t kExtension = 0x7C;
constexpr std::uint8_t kTitleMark = 0x8B;
constexpr std::uint8_t kRadicalStem = 0xA0;
constexpr std::uint8_t kParenBottom = 0xB0;  // then the tops and bottoms of ")", "[", "]"
constexpr std::uint8_t kBraceMiddleLeft = 0xB8;
constexpr std::uint8_t kBraceMiddleRight = 0xB9;
constexpr std::uint8_t kIntegral = 0xBA;
constexpr std::uint8_t kIntegralTop = 0xC2;
constexpr std::uint8_t kIntegralBottom = 0xC3;
constexpr std::uint8_t kDifferential = 0xD2;

class FontBuilder {
public:
    FontBuilder() : glyphs_(256, blank_glyph(kCellHeight)) {}
    void put(std::uint8_t code, Glyph glyph) { glyphs_[code] = std::move(glyph); }
    const Glyph& at(std::uint8_t code) const { return glyphs_[code]; }

    platform::BitmapFont finish(const char* name) const {
        platform::BitmapFont font{name, kWidth, kCellHeight, {}};
        for (const Glyph& glyph : glyphs_) {
            font.rows.insert(font.rows.end(), glyph.rows.begin(), glyph.rows.end());
        }
        return font;
    }

private:
    std::vector<Glyph> glyphs_;
};

Glyph source_glyph(const UnifontHex& source, char32_t code_point) {
    return placed(source.glyph(code_point), kCellHeight, kSourceTop);
}

// Bottom pieces are the tops turned upside down, and the closing brackets the opening ones
// mirrored about the stroke column, so every piece's stroke lies in the column of "|".
void put_stack_pieces(FontBuilder& font) {
    const Glyph round = round_top();
    const Glyph square = square_top();
    const Glyph pieces[] = {
        flipped_vertically(round),                                   // 0xB0 "(" bottom
        round,                                                       // 0xB1 "(" top
        mirrored_about(flipped_vertically(round), kStrokeColumn),    // 0xB2 ")" bottom
        mirrored_about(round, kStrokeColumn),                        // 0xB3 ")" top
        flipped_vertically(square),                                  // 0xB4 "[" bottom
        square,                                                      // 0xB5 "[" top
        mirrored_about(flipped_vertically(square), kStrokeColumn),   // 0xB6 "]" bottom
        mirrored_about(square, kStrokeColumn),                       // 0xB7 "]" top
    };
    std::uint8_t code = kParenBottom;
    for (const Glyph& piece : pieces) font.put(code++, piece);
    font.put(kBraceMiddleLeft, brace_middle());
    font.put(kBraceMiddleRight, mirrored_about(brace_middle(), kStrokeColumn));
    font.put(kIntegralTop, integral_top());
    font.put(kIntegralBottom, mirrored_about(flipped_vertically(integral_top()), kStrokeColumn));
    font.put(kIntegral, single_integral());
    font.put(kExtension, extension_stroke());
    font.put(kRadical, radical_sign());
    font.put(kRadicalStem, radical_stem());
}

// An italic d, slanted about its middle so that it stays inside the cell: the differential
// reads apart from the variable d.
Glyph differential_d(const UnifontHex& source) {
    std::vector<int> shift(kCellHeight, 0);
    for (int y = 0; y < kCellHeight; ++y) {
        shift[static_cast<std::size_t>(y)] = y < 7 ? 1 : (y > 10 ? -1 : 0);
    }
    return sheared(source_glyph(source, U'd'), shift);
}

}  // namespace

platform::BitmapFont build_normal_font(const UnifontHex& source) {
    FontBuilder font;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        font.put(static_cast<std::uint8_t>(c), source_glyph(source, c));
    }
    for (const SymbolSource& symbol : kSymbols) {
        font.put(symbol.code, source_glyph(source, symbol.source));
    }
    for (int digit = 0; digit < 10; ++digit) {
        font.put(static_cast<std::uint8_t>(kAlternateDigits + digit),
                 emboldened(source_glyph(source, U'0' + static_cast<char32_t>(digit))));
    }
    font.put(kDifferential, differential_d(source));
    put_stack_pieces(font);
    font.put(kCursor, cursor_bar());
    font.put(kPlaceholder, placeholder_box());
    font.put(kTitleMark, title_mark());
    return font.finish("n2");
}

}  // namespace qx::fonts
