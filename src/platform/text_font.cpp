// Placeholder character generator: blank glyphs until the font builder generates this file.
#include "platform/text_font.h"

namespace qx::platform {

const std::array<TextGlyph, 256>& text_mode_font() {
    static const std::array<TextGlyph, 256> glyphs{};
    return glyphs;
}

}  // namespace qx::platform
