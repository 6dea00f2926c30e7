// The grey character-cell pages of the login and the demo title.
#include "shell/text_screen.h"

namespace qx::shell::text_screen {

namespace {

constexpr const char* kBannerLines =
    "                 QX Tutor: tutorials and tests in mathematics\n"
    "                      QX Tutor courseware for students";

}  // namespace

void clear_page(graphics::Vga& vga) {
    vga.set_text_color(kPageTextColour);
    vga.set_background_color(kPageBackground);
    vga.clear_screen(0);
}

void write_at(graphics::Vga& vga, int row, int column, std::string_view text) {
    vga.set_text_position(row, column);
    vga.output_text(text);
}

void write_banners(graphics::Vga& vga) { write_at(vga, kBannerRow, 1, kBannerLines); }

}  // namespace qx::shell::text_screen
