// The character ROM of the emulated text screen: the 256 characters of the PC's original code
// page (437) as 8 by 16 glyphs, and the C++ source that builds them into the program.
#pragma once

#include <string>

#include "platform/text_font.h"
#include "unifont_hex.h"

namespace qx::fonts {

using TextRom = std::array<platform::TextGlyph, 256>;

TextRom build_text_rom(const UnifontHex& source);
// The whole of src/platform/text_font.cpp for `rom`.
std::string text_rom_source(const TextRom& rom);

}  // namespace qx::fonts
