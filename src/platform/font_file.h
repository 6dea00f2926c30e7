// The font file "tutorial.fon": a set of named bitmap fonts of 256 glyphs each, in a byte
// format of this system's own. The font builder writes it; the graphics library reads it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qx::platform {

struct BitmapFont {
    std::string name;  // "n1", "n2"
    int width = 0;     // pixels, at most 8: one byte per glyph row, bit 7 leftmost
    int height = 0;    // pixels
    // 256 glyphs of `height` row bytes each, glyph code c at c * height.
    std::vector<std::uint8_t> rows;

    bool pixel(int code, int x, int y) const {
        return (rows[static_cast<std::size_t>(code * height + y)] >> (7 - x)) & 1;
    }
};

// Limits of the format; a file beyond them is malformed.
inline constexpr int kFontGlyphCount = 256;
inline constexpr int kMaxFontWidth = 8;
inline constexpr int kMaxFontHeight = 32;
inline constexpr int kMaxFontCount = 16;
inline constexpr std::size_t kMaxFontNameLength = 15;

// Reads every font of a font file; a file that is missing or malformed gives an empty list.
std::vector<BitmapFont> read_font_file(const std::string& path);
// The same for the bytes of a font file already in memory.
std::vector<BitmapFont> decode_font_file(std::span<const std::uint8_t> bytes);
// The bytes of a font file holding `fonts`; a font outside the format's limits is a FatalError.
std::vector<std::uint8_t> encode_font_file(const std::vector<BitmapFont>& fonts);

}  // namespace qx::platform
