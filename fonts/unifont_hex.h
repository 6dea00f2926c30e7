// The source font: GNU Unifont in its ".hex" form, one glyph a line, "XXXX:" and the rows as
// hex digits (32 digits for an 8x16 glyph, 64 for a 16x16 one).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qx::fonts {

inline constexpr int kSourceHeight = 16;

class UnifontHex {
public:
    // Reads the whole file; an unreadable file or a line that is not a glyph is a FatalError.
    static UnifontHex load(const std::string& path);

    bool has(char32_t code_point) const;
    // The glyph's 16 rows, 8 pixels across; 16-wide glyphs are folded to 8 by joining column
    // pairs. A code point the font lacks is a FatalError naming it.
    std::vector<std::uint8_t> glyph(char32_t code_point) const;

private:
    std::unordered_map<char32_t, std::array<std::uint8_t, kSourceHeight>> glyphs_;
};

}  // namespace qx::fonts
