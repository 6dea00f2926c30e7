// The message box, the alert signal that sounds with it, and the tone it is made of. A fatal
// box is the one way every unrecoverable error ends the program: it closes the problem screen
// and leaves with exit code 1, also when the session closes while it waits.
#include "shell/screen.h"

#include <algorithm>

#include "mathtext/spoken_text.h"
#include "platform/errors.h"

namespace qx::shell {

namespace {

constexpr int kAlertUnits = 15;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
// The cells inside the listing box, one cell in from its frame.
constexpr int kListingFirstRow = windows::kListingBox.y1 / kCellHeight + 2;
constexpr int kListingLastRow = windows::kListingBox.y2 / kCellHeight - 1;
constexpr int kListingFirstColumn = windows::kListingBox.x1 / kCellWidth + 2;
constexpr int kListingColumns = (windows::kListingBox.x2 - windows::kListingBox.x1) / kCellWidth - 3;
constexpr int kAlertTones[] = {1000, 2000, 1500};

}  // namespace

int Screen::wait_key() { return platform_.wait_key(); }

void Screen::sound_tone(int hertz, int units) { platform_.sound_tone(hertz, units); }

void Screen::speak(std::string_view text) { platform_.speak(mathtext::spoken_text(text)); }

void Screen::alert_signal() {
    for (const int hertz : kAlertTones) sound_tone(hertz, kAlertUnits);
}

void Screen::message_box(std::string_view text, bool fatal) {
    platform_.events().box(text);
    speak(text);
    const bool listing = text.find('\n') != std::string_view::npos;
    graphics::WindowHolder box = windows_.open_window(listing ? windows::kListingBox : windows::kMessageBox, !fatal);
    graphics::Window* remembered = windows_.current();
    windows_.select_window(*box);

    if (listing) {
        draw_listing_text(text);
    } else {
        text_.clear_cells();
        int row = 2, column = 2;
        renderer_.draw_math_text(row, column, text, 1, 0);
        text_.clear_cells();
        row += 2;
        column = 2;
        renderer_.draw_math_text(row, column, kPressAnyKey, 1, 0);
    }

    alert_signal();
    try {
        wait_key();
    } catch (const SessionClosed&) {
        if (!fatal) throw;
    }
    windows_.close_window(box);
    if (fatal) {
        close_problem_screen();
        leave(1);
    }
    if (remembered != nullptr) windows_.select_window(*remembered);
}

// Each line of the text on rows of its own, as the tool prints it: the listing's source line,
// the caret line under it, then the message. The math font would show "^" and "_" as
// operators, so the cells use the plain character font. A line wider than the box goes on in
// the next row, broken after a blank where it has one; rows past the box are left out, keeping
// the last one for "Press any key.".
void Screen::draw_listing_text(std::string_view text) {
    platform::Vga& vga = platform_.vga();
    vga.set_text_color(windows::kListingBox.text_color);
    vga.set_background_color(windows::kListingBox.background);
    int row = kListingFirstRow;
    const auto put_row = [&](std::string_view cells) {
        if (row > kListingLastRow - 2) return;
        vga.set_text_position(row++, kListingFirstColumn);
        vga.output_text(cells);
    };
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) put_row("");
        while (!line.empty()) {
            std::size_t take = std::min(line.size(), std::size_t{kListingColumns});
            // A long message breaks after its last blank that fits.
            if (take < line.size()) {
                const std::size_t blank = line.substr(0, take).rfind(' ');
                if (blank != std::string_view::npos && blank > 0) take = blank + 1;
            }
            put_row(line.substr(0, take));
            line.remove_prefix(take);
        }
    }
    row = std::min(row + 1, kListingLastRow);
    vga.set_text_position(row, kListingFirstColumn);
    vga.output_text(kPressAnyKey);
}

}  // namespace qx::shell
