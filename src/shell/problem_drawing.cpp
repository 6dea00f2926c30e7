// Drawing shared by every problem type: the problem-number box, the problem window, texts
// drawn from a fresh layout buffer and the status line that reports tries and score.
#include "shell/session.h"

#include "platform/errors.h"

namespace qx::shell {

graphics::Window& Session::select_problem_window() {
    graphics::Window& window = *screen_.problem_window();
    screen_.windows().select_window(window);
    return window;
}

// " Problem %d" one character per cell from column 0; in test mode the box of minutes left is
// drawn again beside it.
void Session::draw_problem_number() {
    if (flags_.test) screen_.show_minutes_left();
    graphics::WindowHolder& box = screen_.problem_number_box();
    if (!box) return;
    screen_.windows().select_window(*box);
    screen_.windows().clear_window(*box);
    const std::string text = format_text(" Problem %d", state_.current_problem());
    int column = 0;
    for (const char ch : text) screen_.renderer().draw_cell(1, column++, static_cast<mathtext::Code>(ch), 0);
}

// Draws `text` from a zeroed layout buffer: the whole buffer is zeroed, since a text may need
// more cells than the part other texts of the same screen used.
void Session::draw_text(int& row, int& column, std::string_view text, int left_margin, int right_limit) {
    screen_.text_context().clear_cells();
    screen_.renderer().draw_math_text(row, column, text, left_margin, right_limit);
}

std::string Session::status_with_score(const char* format) const {
    const int problem = state_.current_problem();
    return format_text(format, static_cast<int>(state_.header().tries(problem)),
                       static_cast<double>(state_.header().score(problem)));
}

}  // namespace qx::shell
