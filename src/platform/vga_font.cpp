// Text in the registered bitmap fonts: loading the font file, choosing a font by name and
// drawing glyphs at the current position through the write mode.
#include <algorithm>
#include <cctype>

#include "platform/font_file.h"
#include "platform/vga.h"
#include "platform/vga_state.h"

namespace qx::platform {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char p, char q) {
        return std::tolower(static_cast<unsigned char>(p)) ==
               std::tolower(static_cast<unsigned char>(q));
    });
}

// A glyph row byte holds at most 8 pixels, and a font without its 256 glyphs cannot be drawn
// from safely; such a font is left out rather than read past its end.
bool drawable(const BitmapFont& font) {
    return font.width > 0 && font.width <= 8 && font.height > 0 &&
           font.rows.size() >= static_cast<std::size_t>(font.height) * 256;
}

}  // namespace

// A font of the same name as one registered before replaces it; a missing or malformed file
// registers nothing.
void Vga::register_fonts(const std::string& path) {
    State& s = *state_;
    for (BitmapFont& font : read_font_file(path)) {
        if (!drawable(font)) continue;
        auto same = std::find_if(s.fonts.begin(), s.fonts.end(), [&](const BitmapFont& known) {
            return same_name(known.name, font.name);
        });
        if (same != s.fonts.end()) {
            *same = std::move(font);
        } else {
            s.fonts.push_back(std::move(font));
        }
    }
}

// The options name the font ("n2", "n1"); an unknown name keeps the font selected before.
void Vga::select_font(std::string_view options) {
    State& s = *state_;
    for (std::size_t i = 0; i < s.fonts.size(); ++i) {
        if (same_name(s.fonts[i].name, options)) {
            s.font = i;
            return;
        }
    }
}

// Set pixels of a glyph take the colour through the write mode; unset pixels are left alone,
// so text can be drawn over any background. With no font selected nothing is drawn.
void Vga::draw_font_text(std::string_view text) {
    State& s = *state_;
    if (!s.font) return;
    const BitmapFont& font = s.fonts[*s.font];
    for (const char ch : text) {
        const int code = static_cast<unsigned char>(ch);
        const int left = s.screen_x(s.x);
        const int top = s.screen_y(s.y);
        // A row byte at a time, and only its set bits: most of a glyph is blank.
        const std::uint8_t* glyph = &font.rows[static_cast<std::size_t>(code) * font.height];
        const auto visible_bits = static_cast<unsigned>(0xFF00u >> font.width) & 0xFFu;
        for (int gy = 0; gy < font.height; ++gy) {
            unsigned bits = glyph[gy] & visible_bits;
            while (bits != 0) {
                const int gx = __builtin_clz(bits) - 24;  // the leftmost set pixel
                bits &= ~(0x80u >> gx);
                s.plot_written(left + gx, top + gy);
            }
        }
        s.x = State::clamp_coordinate(static_cast<long long>(s.x) + font.width);
    }
}

}  // namespace qx::platform
