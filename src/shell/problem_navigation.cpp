// The road through a tutorial: opening it at its first problem, showing a problem by its
// type, moving between problems past the locked later parts, and finishing with the report.
#include "shell/problem_loop.h"

#include "platform/errors.h"
#include "shell/grading_rules.h"
#include "shell/problem_saving.h"

namespace qx::shell {

namespace {

namespace layout = lang::store_layout;

// The caret starts a power; the division sign (0x5E shows as it) has a key of its own.
constexpr const char* kAnswerLineStatus =
    " Put your answer below the line.  Power: Caret or Ctrl+E.  Ctrl+D: \x5E";

constexpr const char* kEndQuestionText =
    "End the test now?\rY: end it and see the report.\rAny other key: back to the problem.";
constexpr graphics::WindowSpec kEndQuestionBox{152, 196, 488, 268, 15, 0, 6};
constexpr int kEndQuestionCells = 90;  // the layout buffer's cells the text takes

}  // namespace

// A prepared tutorial without problems has nothing to show: its report comes at once.
void ProblemLoop::begin_tutorial(int first) {
    if (session_.state.record_count() < 2) {
        rooms_.report.show();
        session_.loop_state = LoopState::report;
        return;
    }
    session_.state.set_current_problem(first);
    session_.state.load_problem(session_.block);
    screen_.open_problem_screen();
    session_.tutorial_open = true;
    if (session_.flags.master) screen_.show_algorithm_number(session_.block.key());
    show_problem();
}

void ProblemLoop::show_problem() {
    const lang::VariableStore& block = session_.block;
    const char type = static_cast<char>(block.bytes[layout::kType]);
    switch (type) {
        case 'R': rooms_.free_response.show(); break;
        case 'M':
        case 'N': rooms_.multiple_choice.show(); break;
        case 'S': rooms_.selective_choice.show(); break;
        case 0:
            // A type never set: the problem is named by its key, or by its place in the
            // tutorial when the key is not set either.
            throw FatalError(format_text("Problem %d sets no type.",
                                         block.key() != 0 ? block.key() : session_.state.current_problem()));
        default:
            throw FatalError(format_text("Unknown problem type <%c> in problem %d.", type, block.key()));
    }
    if (session_.flags.test) write_header(session_);
}

void ProblemLoop::prompt_answer_line() {
    if (session_.loop_state == LoopState::editing) screen_.show_status(kAnswerLineStatus);
}

void ProblemLoop::request_finish() {
    if (session_.flags.test) {
        ask_to_end_test();
    } else {
        finish_tutorial();
    }
}

// One F10 could otherwise end a test for good; the question keeps the problem's state to go
// back to, and draws over the problem, which comes back as it was when the box closes.
void ProblemLoop::ask_to_end_test() {
    state_before_question_ = session_.loop_state;
    graphics::Window* remembered = screen_.windows().current();
    end_question_box_ = screen_.windows().open_window(kEndQuestionBox, true);
    screen_.windows().select_window(*end_question_box_);
    screen_.text_context().clear_cells(kEndQuestionCells);
    int row = 1, column = 1;
    screen_.renderer().draw_math_text(row, column, kEndQuestionText, 1, 0);
    if (remembered != nullptr) screen_.windows().select_window(*remembered);
    session_.loop_state = LoopState::confirm_end;
}

void ProblemLoop::close_end_question() {
    if (session_.loop_state != LoopState::confirm_end) return;
    graphics::Window* remembered = screen_.windows().current();
    screen_.windows().close_window(end_question_box_);
    if (remembered != nullptr) screen_.windows().select_window(*remembered);
    session_.loop_state = state_before_question_;
}

void ProblemLoop::finish_tutorial() {
    leave_problem();
    screen_.close_problem_screen();
    session_.tutorial_open = false;
    if (session_.flags.demo) session_.end_run(0);
    rooms_.report.show();
    session_.loop_state = LoopState::report;
}

void ProblemLoop::save_on_close() {
    if (!session_.tutorial_open) return;
    close_end_question();
    leave_problem();
    session_.tutorial_open = false;
}

// The answer being typed is tidied before the problem and the header are written back.
void ProblemLoop::leave_problem() {
    if (session_.loop_state == LoopState::editing) rooms_.editor.tidy_answer();
    write_header(session_);
}

void ProblemLoop::previous_problem() {
    leave_problem();
    step_to(-1);
}

void ProblemLoop::next_problem() {
    leave_problem();
    step_to(+1);
}

// A later part of a multi-part problem stays closed until the part before it is correct or
// has had its two tries.
bool ProblemLoop::locked_later_part(int problem) const {
    const store::StateHeader& header = session_.state.header();
    const std::uint8_t part = header.part(problem);
    if (part == 0 || part == 'A' || problem < 2) return false;
    return header.score(problem - 1) != kCorrectScore && header.tries(problem - 1) < 2;
}

void ProblemLoop::step_to(int direction) {
    const int last = session_.state.record_count() - 1;
    int problem = session_.state.current_problem();
    if (direction < 0) {
        problem = problem > 1 ? problem - 1 : last;
    } else if (problem < session_.state.record_count()) {
        ++problem;
    }
    while (problem >= 1 && problem <= last && locked_later_part(problem)) problem += direction;
    if (direction > 0 && problem > last) problem = 1;
    // Stepping back can only pass the first problem when it is itself a locked later part,
    // which the course cannot make; the first problem is taken then.
    if (problem < 1) problem = 1;
    session_.state.set_current_problem(problem);
    open_current_problem();
}

void ProblemLoop::open_current_problem() {
    session_.state.load_problem(session_.block);
    if (session_.flags.master) screen_.show_algorithm_number(session_.block.key());
    show_problem();
}


}  // namespace qx::shell
