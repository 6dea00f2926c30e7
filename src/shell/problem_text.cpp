// Drawing a math text on a fresh problem screen where a problem's first text stands.
#include "shell/screen.h"

namespace qx::shell {

void draw_problem_text(Screen& screen, std::string_view text) {
    screen.open_problem_screen();
    screen.windows().select_window(*screen.problem_window());
    screen.text_context().clear_cells();
    int row = 1, column = 1;
    screen.renderer().draw_math_text(row, column, text, 1, 0);
}

}  // namespace qx::shell
