// Drawing shared by every problem type and the session's other screens: the problem window,
// the problem-number box, texts drawn from a fresh layout buffer and the status line that
// reports tries and score.
#pragma once

#include <string>
#include <string_view>

#include "shell/session_context.h"

namespace qx::shell {

// Selects the problem window and returns it.
graphics::Window& select_problem_window(Screen& screen);
void draw_problem_number(SessionContext& session);
// Draws `text` in the current window at `row` and `column`, which the text moves on.
void draw_text(Screen& screen, int& row, int& column, std::string_view text, int left_margin, int right_limit);
// Draws one of the problem's own texts as draw_text does. Until the student's first check the
// text is read step by step, waiting at its pause and page codes; a problem already tried is
// drawn whole, as the student has read it.
void draw_question_text(SessionContext& session, int& row, int& column, std::string_view text,
                        int left_margin, int right_limit);
// `format` filled with the open problem's tries and score.
std::string status_with_score(const SessionContext& session, const char* format);

}  // namespace qx::shell
