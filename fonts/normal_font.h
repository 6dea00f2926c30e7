// The normal font "n2": 8 by 18 pixel glyphs for every code of the math text, built from the
// source font and the drawn pieces.
#pragma once

#include "platform/font_file.h"
#include "unifont_hex.h"

namespace qx::fonts {

platform::BitmapFont build_normal_font(const UnifontHex& source);

}  // namespace qx::fonts
