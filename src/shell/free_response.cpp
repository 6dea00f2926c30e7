// A free-response problem: its texts, and the answer below the answer line, typed in the
// formula editor.
#include "shell/free_response.h"

#include <algorithm>

#include "mathtext/codes.h"
#include "shell/problem_drawing.h"
#include "shell/problem_saving.h"

namespace qx::shell {

namespace {

namespace layout = lang::store_layout;
// The caret key types the division sign, so the first status also tells how a power is typed.
constexpr const char* kFirstStatus = "Put work above the line, put answer below the line.  Power: Caret or Ctrl+E";
constexpr const char* kTriedStatus = "Status: %d attempt(s), score %4.2f";
constexpr std::size_t kProblemTexts[] = {layout::kText1, layout::kText2, layout::kText3,
                                         layout::kText4, layout::kText5, layout::kText6};

}  // namespace

void FreeResponseScreen::show() {
    draw_problem_number(session_);
    graphics::Window& window = select_problem_window(screen_);
    screen_.windows().clear_window(window);
    const bool untried = session_.state.header().tries(session_.state.current_problem()) == 0;
    screen_.show_status(untried ? std::string(kFirstStatus) : status_with_score(session_, kTriedStatus));

    int row = 1, column = 1;
    int first_free_row = row;
    for (const std::size_t text : kProblemTexts) {
        if (block_.text(text).empty()) break;
        draw_question_text(session_, row, column, block_.text(text), 1, 0);
        // A page code cleared what the texts before it drew.
        const int free_row = screen_.renderer().first_free_row();
        first_free_row = screen_.renderer().turned_page() ? free_row : std::max(first_free_row, free_row);
    }

    // A response not yet begun is the answer line followed by the prompt: work goes above
    // the line, the answer below it.
    if (block_.text(layout::kResponse).empty()) {
        std::string fresh(1, static_cast<char>(mathtext::MT_ANSWER_LINE));
        fresh += block_.text(layout::kPrompt);
        block_.set_text(layout::kResponse, fresh);
    }
    // The editor clears the window from its first row down on every redraw, so the answer
    // starts below the whole depth of the text's last line (a denominator, a matrix's lower
    // rows, a limit's subscript, a graphic), and the text stays whole.
    editor_.edit_response();
    editor_.start_editor(std::max(row, first_free_row), 1);
    session_.loop_state = graded_twice_in_test(session_) ? LoopState::graded_twice : LoopState::editing;
}

}  // namespace qx::shell
