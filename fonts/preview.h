// A picture of the built fonts for checking glyph shapes by eye: every glyph of both fonts on a
// grid, and sample tall signs stacked from their pieces the way the renderer stacks them.
#pragma once

#include <string>
#include <vector>

#include "platform/font_file.h"

namespace qx::fonts {

// `fonts` holds "n2" then "n1"; the picture is written as a PNG file.
void write_preview(const std::vector<platform::BitmapFont>& fonts, const std::string& path);

}  // namespace qx::fonts
