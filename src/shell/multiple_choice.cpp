// Multiple choice: five candidates shown one at a time, numbered from a random start so that
// the first one shown is always choice 1; the numbering is kept once a candidate is chosen.
#include "shell/multiple_choice.h"

#include "mathtext/codes.h"
#include "platform/errors.h"
#include "shell/problem_drawing.h"
#include "shell/problem_saving.h"

namespace qx::shell {

namespace {

namespace layout = lang::store_layout;
constexpr int kCandidates = 5;
constexpr const char* kChosenStatus = "This is your choice. %d attempt(s), score %4.2f";
constexpr const char* kFirstStatus = "Multiple Choice. N = next, Y = select";
constexpr const char* kThisChoiceStatus = "  This is your choice. N = next, Y = check";
constexpr const char* kBrowseStatus = "   Multiple Choice. N = next, Y = select";
constexpr std::size_t kCandidateTexts[kCandidates] = {layout::kText2, layout::kText3, layout::kText4,
                                                      layout::kText5, layout::kText6};
constexpr int kRightColumn = 40;

// The candidate a response holds (1 to 5), or 0 for none.
int chosen_candidate(std::string_view response) {
    if (response.empty() || response[0] < '1' || response[0] > '0' + kCandidates) return 0;
    return response[0] - '0';
}

}  // namespace

int MultipleChoiceScreen::shown_number(int candidate) const {
    const int n = (rotation_ + candidate + 4) % kCandidates;
    return (n + kCandidates) % kCandidates + 1;
}

void MultipleChoiceScreen::show() {
    draw_problem_number(session_);
    graphics::Window& window = select_problem_window(screen_);
    screen_.windows().clear_window(window);
    int row = 1, column = 1;
    draw_question_text(session_, row, column, block_.text(layout::kText1), 1, 39);

    const int chosen = chosen_candidate(block_.text(layout::kResponse));
    if (chosen != 0) {
        screen_.show_status(status_with_score(session_, kChosenStatus));
        choice_cursor_ = chosen;
        rotation_ = session_.state.header().rotation(session_.state.current_problem());
    } else {
        screen_.show_status(kFirstStatus);
        choice_cursor_ = session_.random.next() % kCandidates + 1;
        rotation_ = 1 - choice_cursor_;
    }
    draw_candidate();
    session_.loop_state = graded_twice_in_test(session_) ? LoopState::graded_twice : LoopState::multiple_choice;
}

// "Choice %d" in red with the shown number, and the candidate's text below it.
void MultipleChoiceScreen::draw_candidate() {
    const std::string red(1, static_cast<char>(mathtext::MT_RED));
    int row = 1, column = kRightColumn;
    const std::string heading = red + format_text("Choice %d", shown_number(choice_cursor_)) + red;
    draw_text(screen_, row, column, heading, kRightColumn, 0);
    row = 4;
    column = kRightColumn;
    draw_text(screen_, row, column, block_.text(kCandidateTexts[choice_cursor_ - 1]), kRightColumn, 0);
}

void MultipleChoiceScreen::next_candidate() {
    choice_cursor_ = choice_cursor_ % kCandidates + 1;
    screen_.windows().clear_window_right(*screen_.problem_window());
    draw_candidate();
    const bool this_one = chosen_candidate(block_.text(layout::kResponse)) == choice_cursor_;
    screen_.show_status(this_one ? kThisChoiceStatus : kBrowseStatus);
}

void MultipleChoiceScreen::select_candidate() {
    block_.set_text(layout::kResponse, std::string(1, static_cast<char>('0' + choice_cursor_)));
    session_.state.header().set_rotation(session_.state.current_problem(), static_cast<std::int16_t>(rotation_));
    grading_.grade_response();
}

}  // namespace qx::shell
