// The character generator of the emulated text screen: 256 glyphs of 8 by 16 pixels, built into
// the program as a display adapter's character ROM is, so text mode needs no font file.
#pragma once

#include <array>
#include <cstdint>

namespace qx::platform {

using TextGlyph = std::array<std::uint8_t, 16>;  // one byte per row, bit 7 leftmost

const std::array<TextGlyph, 256>& text_mode_font();

}  // namespace qx::platform
