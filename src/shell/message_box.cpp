// The message box, the alert signal that sounds with it, and the tone it is made of. A fatal
// box is the one way every unrecoverable error ends the program: it closes the problem screen
// and leaves with exit code 1, also when the session closes while it waits.
#include "shell/screen.h"

#include "platform/errors.h"

namespace qx::shell {

namespace {

constexpr int kAlertUnits = 15;
constexpr int kAlertTones[] = {1000, 2000, 1500};

}  // namespace

int Screen::wait_key() { return platform_.wait_key(); }

void Screen::sound_tone(int hertz, int units) { platform_.sound_tone(hertz, units); }

void Screen::alert_signal() {
    for (const int hertz : kAlertTones) sound_tone(hertz, kAlertUnits);
}

void Screen::message_box(std::string_view text, bool fatal) {
    platform_.events().box(text);
    graphics::WindowHolder box = windows_.open_window(windows::kMessageBox, !fatal);
    graphics::Window* remembered = windows_.current();
    windows_.select_window(*box);

    text_.clear_cells();
    int row = 2, column = 2;
    renderer_.draw_math_text(row, column, text, 1, 0);
    text_.clear_cells();
    row += 2;
    column = 2;
    renderer_.draw_math_text(row, column, kPressAnyKey, 1, 0);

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

}  // namespace qx::shell
