// The character-cell pages the program shows outside its windows: the test login and the demo
// title. Both are grey pages with black text and the product's two banner lines near the
// bottom; a failure during the login is shown on the same page.
#pragma once

#include <string_view>

#include "graphics/graphics.h"

namespace qx::shell::text_screen {

inline constexpr int kPageTextColour = 0;
inline constexpr int kPageBackground = 7;
inline constexpr int kBannerRow = 23;

// Black on light grey, the whole screen cleared, the cursor at the top left.
void clear_page(graphics::Vga& vga);
// Writes `text` from row `row`, column `column` (both from 1).
void write_at(graphics::Vga& vga, int row, int column, std::string_view text);
// The two banner lines naming the product line and its maker, from row 23, column 1.
void write_banners(graphics::Vga& vga);

}  // namespace qx::shell::text_screen
