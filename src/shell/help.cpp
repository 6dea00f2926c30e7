// The two help windows (F1 the problem's own help, F2 the editor's key summary), the page
// prompt at which a long help or feedback text waits for the student, and the wait at a pause.
#include "shell/screen.h"

#include <vector>

#include "mathtext/work_buffer.h"
#include "platform/key_codes.h"

namespace qx::shell {

namespace {

namespace keys = platform::keys;

// The help text's layout buffer holds its codes and a few cells to spare.
constexpr std::size_t kSpareCells = 10;

}  // namespace

void Screen::show_help_window(const graphics::WindowSpec& shape, std::string_view text, bool paging,
                              bool status_first) {
    std::vector<mathtext::LayoutCell> cells = mathtext::with_checked_allocation(
        [&] { return std::vector<mathtext::LayoutCell>(text.size() + kSpareCells); });
    const std::string remembered_status = status_text_;
    graphics::Window* remembered = windows_.current();
    if (status_first) show_status(kHelpExitStatus);

    graphics::WindowHolder window = windows_.open_window(shape, true);
    windows_.select_window(*window);
    {
        // The math help reads step by step as the feedback does; the key summary has no pauses.
        const mathtext::ScopedReading reading(renderer_, paging, paging);
        int row = 1, column = 1;
        renderer_.draw_math_text(row, column, text, cells, 1, 0);
    }
    if (!status_first) show_status(kHelpExitStatus);
    wait_key();

    cells = {};
    show_status(remembered_status);
    windows_.close_window(window);
    if (remembered != nullptr) windows_.select_window(*remembered);
}

void Screen::show_math_help(const store::StateHeader& header, const lang::VariableStore& block) {
    if (!header.allows(store::header_field::kHelp)) return;
    show_help_window(windows::kMathHelp, block.text(lang::store_layout::kHelp), true, false);
}

void Screen::show_computer_help() {
    show_help_window(windows::kComputerHelp, computer_help_text(), false, true);
}

void Screen::pause_prompt() {
    const std::string remembered_status = status_text_;
    show_status(kPauseStatus);
    wait_key();
    show_status(remembered_status);
}

mathtext::PageChoice Screen::page_prompt() {
    show_status(kPagePromptStatus);
    const int key = wait_key();
    // F10 ends the run as closing the window does: what the student did is saved first.
    if (key == keys::kF10) throw SessionClosed{};
    if (key == keys::kPgUp) return mathtext::PageChoice::restart;
    if (key == keys::kEnd) return mathtext::PageChoice::stop;
    return mathtext::PageChoice::scroll_on;
}

}  // namespace qx::shell
