// The small font "n1" of graph labels: 6 by 9 pixel glyphs of the same codes as the normal
// font, drawn on the small grid of 6-pixel columns and 4-pixel rows.
#pragma once

#include "platform/font_file.h"

namespace qx::fonts {

inline constexpr int kSmallWidth = 6;
inline constexpr int kSmallHeight = 9;

// Every glyph is the normal font's glyph reduced, except the digits, signs and letters that
// labels are mostly made of where the reduction reads poorly; those are drawn for this size.
platform::BitmapFont build_small_font(const platform::BitmapFont& normal);

}  // namespace qx::fonts
