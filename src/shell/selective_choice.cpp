// Selective choice: five statements judged true or false one at a time, with the answer grid
// that shows the five judgements so far.
#include "shell/selective_choice.h"

#include <algorithm>

#include "platform/errors.h"
#include "shell/problem_drawing.h"
#include "shell/problem_saving.h"

namespace qx::shell {

namespace {

namespace layout = lang::store_layout;
constexpr int kStatements = 5;
constexpr const char* kUnanswered = "     ";
constexpr const char* kFirstStatus = "Selective Choice. N = False, Y = True";
constexpr const char* kTriedStatus = "Status: %d attempt(s), score %4.2f";
constexpr const char* kAnswerAllStatus = "           Answer all five questions.              ";
constexpr std::size_t kStatementTexts[kStatements] = {layout::kText2, layout::kText3, layout::kText4,
                                                      layout::kText5, layout::kText6};
// The grid's frame in window pixels, and its two lines of cells.
constexpr int kGridLeft = 492, kGridTop = 351, kGridRight = 570, kGridBottom = 387;
constexpr int kGridNumberLine = 40, kGridAnswerLine = 42;
constexpr int kGridFirstColumn = 62, kGridColumnStep = 2;
constexpr int kRightColumn = 40;
// Each statement's number and judgement stand in one column of the grid, this many pixels
// wide, the first beginning at the frame's left side.
constexpr int kGridPixelsPerStatement = 8 * kGridColumnStep;

// The response padded with blanks to five judgements.
std::string judgements(std::string_view response) {
    std::string text(response.substr(0, kStatements));
    text.resize(kStatements, ' ');
    return text;
}

}  // namespace

void SelectiveChoiceScreen::show() {
    draw_problem_number(session_);
    graphics::Window& window = select_problem_window(screen_);
    screen_.windows().clear_window(window);
    if (block_.text(layout::kResponse).empty()) block_.set_text(layout::kResponse, kUnanswered);
    const bool untried = session_.state.header().tries(session_.state.current_problem()) == 0;
    screen_.show_status(untried ? std::string(kFirstStatus) : status_with_score(session_, kTriedStatus));

    int row = 1, column = 1;
    draw_question_text(session_, row, column, block_.text(layout::kText1), 1, 38);
    draw_answer_grid();
    choice_cursor_ = kStatements - 1;
    session_.loop_state = LoopState::selective_choice;
    next_statement();
}

void SelectiveChoiceScreen::draw_answer_grid() {
    graphics::Vga& vga = screen_.windows().vga();
    vga.move_to(kGridLeft, kGridTop);
    vga.line_to(kGridRight, kGridTop);
    vga.line_to(kGridRight, kGridBottom);
    vga.line_to(kGridLeft, kGridBottom);
    vga.line_to(kGridLeft, kGridTop);
    const std::string answers = judgements(block_.text(layout::kResponse));
    mathtext::Renderer& renderer = screen_.renderer();
    for (int i = 0; i < kStatements; ++i) {
        const int column = kGridFirstColumn + kGridColumnStep * i;
        renderer.draw_cell(kGridNumberLine, column, static_cast<mathtext::Code>('1' + i), 0);
        renderer.draw_cell(kGridAnswerLine, column, static_cast<mathtext::Code>(answers[i]), 0);
    }
}

void SelectiveChoiceScreen::next_statement() {
    choice_cursor_ = (choice_cursor_ + 1) % kStatements;
    graphics::Window& window = *screen_.problem_window();
    screen_.windows().clear_window_right(window);
    int row = 1, column = kRightColumn;
    draw_text(screen_, row, column, format_text("Choice %d", choice_cursor_ + 1), kRightColumn, 0);
    row = 3;
    column = kRightColumn;
    draw_text(screen_, row, column, block_.text(kStatementTexts[choice_cursor_]), kRightColumn, 0);
    draw_answer_grid();
    session_.loop_state = graded_twice_in_test(session_) ? LoopState::graded_twice : LoopState::selective_choice;
}

void SelectiveChoiceScreen::click(platform::PointerPosition at) {
    const graphics::Window& window = *screen_.problem_window();
    const int x = at.x - window.x1, y = at.y - window.y1;
    if (x < kGridLeft || x > kGridRight || y < kGridTop || y > kGridBottom) return;
    const int statement = std::min((x - kGridLeft) / kGridPixelsPerStatement, kStatements - 1);
    if (statement == choice_cursor_) return;
    choice_cursor_ = (statement + kStatements - 1) % kStatements;
    next_statement();
}

void SelectiveChoiceScreen::answer_true() { judge('Y'); }

void SelectiveChoiceScreen::answer_false() { judge('N'); }

// The statement shown takes `judgement`, and the next statement is shown.
void SelectiveChoiceScreen::judge(char judgement) {
    std::string answers = judgements(block_.text(layout::kResponse));
    answers[static_cast<std::size_t>(choice_cursor_)] = judgement;
    block_.set_text(layout::kResponse, answers);
    next_statement();
}

void SelectiveChoiceScreen::check() {
    if (judgements(block_.text(layout::kResponse)).find(' ') != std::string::npos) {
        screen_.show_status(kAnswerAllStatus);
        session_.loop_state = LoopState::feedback;
        return;
    }
    grading_.grade_response();
}

}  // namespace qx::shell
