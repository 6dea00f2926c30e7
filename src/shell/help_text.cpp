// The formula editor's key summary shown by F2: fourteen lines of math text. The last two
// lines pair the keys, shown in their plain form, with the symbols those keys type; the left
// halves of the short lines tell how a power, a matrix column and division are typed.
#include "shell/screen.h"

#include "mathtext/codes.h"

namespace qx::shell {

namespace {

std::string code(mathtext::Code c) { return std::string(1, static_cast<char>(c)); }

}  // namespace

std::string computer_help_text() {
    using namespace mathtext;
    const std::string lines[] = {
        "F10-quit           Esc-erase all",
        "PgDn-next prob.    Del-erase character",
        "PgUp-last prob.    Backspace-backup and erase",
        "Home-goto start    Tab-matrix column",
        "End-goto end       Caret/Ctrl+E-exponent",
        code(MT_ARROW_LEFT) + code(MT_ARROW_UP) + code(MT_ARROW_RIGHT) + code(MT_ARROW_DOWN) +
            "-move around   F3-fraction",
        // The caret starts a power and Ctrl+D types the division sign; the caret's own glyph
        // cannot be shown, so the key is named.
        "Ctrl+D-divide (" + code(MT_DIVISION_SIGN) + ")  F4-radical",
        "F1-math help       F5-matrix",
        "F2-this help       F6-Integral",
        "F9-calculator      F7-Definite Integral",
        "Ctrl+End-check     F8-Limit",
        "         answer    Alt+P-get calculator value",
        "Type   " + code(MT_FACTORIAL) + "  " + code(MT_PLAIN_AMPERSAND) + "  " +
            code(MT_PLAIN_GRAVE) + "  " + code(MT_PLAIN_TILDE) + "  " + code(MT_PLAIN_BACKSLASH) +
            "  " + code(MT_PLAIN_UNDERSCORE) + "  Alt-1",
        "For    !  &  `  ~  " + code(MT_INFINITY) + "  _    " + code(MT_FACTORIAL),
    };
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += code(MT_LINE_BREAK);
        text += line;
    }
    return text;
}

}  // namespace qx::shell
