// Drawing shared by every problem type: the problem-number box, the problem window, texts
// drawn from a fresh layout buffer and the status line that reports tries and score.
#include "shell/problem_drawing.h"

#include "platform/errors.h"

namespace qx::shell {

graphics::Window& select_problem_window(Screen& screen) {
    graphics::Window& window = *screen.problem_window();
    screen.windows().select_window(window);
    return window;
}

// " Problem %d" one character per cell from column 0; in test mode the box of minutes left is
// drawn again beside it.
void draw_problem_number(SessionContext& session) {
    Screen& screen = session.screen;
    if (session.flags.test) screen.show_minutes_left();
    graphics::WindowHolder& box = screen.problem_number_box();
    if (!box) return;
    screen.windows().select_window(*box);
    screen.windows().clear_window(*box);
    const std::string text = format_text(" Problem %d", session.state.current_problem());
    int column = 0;
    for (const char ch : text) screen.renderer().draw_cell(1, column++, static_cast<mathtext::Code>(ch), 0);
}

// Draws `text` from a zeroed layout buffer: the whole buffer is zeroed, since a text may need
// more cells than the part other texts of the same screen used.
void draw_text(Screen& screen, int& row, int& column, std::string_view text, int left_margin, int right_limit) {
    screen.text_context().clear_cells();
    screen.renderer().draw_math_text(row, column, text, left_margin, right_limit);
}

void draw_question_text(SessionContext& session, int& row, int& column, std::string_view text,
                        int left_margin, int right_limit) {
    const bool untried = session.state.header().tries(session.state.current_problem()) == 0;
    const mathtext::ScopedReading reading(session.screen.renderer(), false, untried);
    draw_text(session.screen, row, column, text, left_margin, right_limit);
    session.screen.speak(text);
}

std::string status_with_score(const SessionContext& session, const char* format) {
    const int problem = session.state.current_problem();
    const store::StateHeader& header = session.state.header();
    return format_text(format, static_cast<int>(header.tries(problem)), static_cast<double>(header.score(problem)));
}

}  // namespace qx::shell
