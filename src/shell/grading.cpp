// Grading a response: running the problem's grading routine, turning its result into tries
// and a score, and the feedback of each try (with the wrong-answer tutorial after a correct
// second try outside test mode).
#include "shell/grading.h"

#include <vector>

#include "mathtext/codes.h"
#include "mathtext/work_buffer.h"
#include "shell/grading_rules.h"
#include "shell/problem_drawing.h"
#include "shell/problem_saving.h"
#include "store/routine_runner.h"

namespace qx::shell {

namespace {

namespace layout = lang::store_layout;
using mathtext::Code;

constexpr const char* kReturnStatus = "  Press any key to return to the problem.";
constexpr const char* kWrongTutorialIntro = "Here is the tutorial you would get if your answer were wrong.";
constexpr std::size_t kSolutionTexts[] = {layout::kSolution, layout::kSolution2, layout::kSolution3,
                                          layout::kSolution4, layout::kSolution5};
// The solution starts on the line after the message. A line break alone: the code 10 that
// texts often write after a 13 is the pause code, and the solution follows without a wait.
constexpr const char* kBeforeSolution = "\r";
// The feedback's layout buffer holds its codes and a few cells to spare.
constexpr std::size_t kSpareCells = 10;

std::string code(Code c) { return std::string(1, static_cast<char>(c)); }

std::string wrapped(Code colour, const char* text) { return code(colour) + text + code(colour); }

}  // namespace

void Grading::run_grading() {
    if (session_.course.run_grading) session_.course.run_grading(block_);
}

// `solution`, then the further solution texts up to the first empty one.
std::string Grading::solutions_text() const {
    std::string text(block_.text(layout::kSolution));
    for (std::size_t i = 1; i < std::size(kSolutionTexts); ++i) {
        const std::string_view more = block_.text(kSolutionTexts[i]);
        if (more.empty()) break;
        text += more;
    }
    return text;
}

// Grades a wrong answer in place of the correct one and shows what that would have given;
// the response, the message and the result are put back afterwards.
std::string Grading::wrong_answer_tutorial() {
    const std::string response(block_.text(layout::kResponse));
    const std::string message(block_.text(layout::kMessage));
    const std::uint8_t result = block_.bytes[layout::kResult];
    const char type = static_cast<char>(block_.bytes[layout::kType]);
    block_.set_text(layout::kResponse,
                    wrong_answer(type, response, std::string(block_.text(layout::kPrompt))));
    run_grading();

    std::string feedback = wrapped(mathtext::MT_GREEN, "Correct.");
    feedback += code(mathtext::MT_PAUSE) + code(mathtext::MT_LINE_BREAK) + kWrongTutorialIntro;
    feedback += code(mathtext::MT_PAUSE) + code(mathtext::MT_PAGE);
    feedback += std::string(block_.text(layout::kMessage)) + kBeforeSolution + solutions_text();

    block_.set_text(layout::kResponse, response);
    block_.set_text(layout::kMessage, message);
    block_.bytes[layout::kResult] = result;
    return feedback;
}

void Grading::grade_response() {
    run_grading();
    const char result = store::map_result(static_cast<char>(block_.bytes[layout::kResult]));
    block_.bytes[layout::kResult] = static_cast<std::uint8_t>(result);
    const std::int8_t grade = grade_value(result);

    store::StateHeader& header = session_.state.header();
    const int problem = session_.state.current_problem();
    const int tries = header.tries(problem);
    std::string feedback;
    bool correct = false;
    if (tries == 0) {
        header.set_tries(problem, 1);
        header.set_score(problem, grade);
        feedback = block_.text(layout::kMessage);
        if (grade < kCorrectScore) {
            feedback += code(mathtext::MT_LINE_BREAK) + wrapped(mathtext::MT_BLUE, "Try again.");
        }
        block_.set_text(layout::kOldResponse, std::string(block_.text(layout::kResponse)));
    } else if (tries == 1) {
        header.set_tries(problem, 2);
        correct = grade == kCorrectScore;
        header.set_score(problem, second_try_score(header.score(problem), grade));
    } else {
        correct = result == 'T';
    }
    write_header(session_);

    if (tries > 0) {
        if (session_.flags.test) {
            feedback = block_.text(layout::kMessage);
        } else if (!correct) {
            feedback = std::string(block_.text(layout::kMessage)) + kBeforeSolution + solutions_text();
        } else {
            feedback = wrong_answer_tutorial();
        }
    }
    show_feedback(feedback);
}

// The feedback is drawn with paging and pausing, so a long one waits at the page prompt and
// each pause waits for a key.
void Grading::show_feedback(const std::string& feedback) {
    graphics::Window& window = select_problem_window(screen_);
    screen_.windows().clear_window(window);
    std::vector<mathtext::LayoutCell> cells = mathtext::with_checked_allocation(
        [&] { return std::vector<mathtext::LayoutCell>(feedback.size() + kSpareCells); });
    {
        // The feedback after a right second try reads in steps: "Correct.", a key, the
        // wrong-answer tutorial's heading, a key, then that tutorial on a page of its own.
        const mathtext::ScopedReading reading(screen_.renderer(), true, true);
        int row = 1, column = 1;
        screen_.renderer().draw_math_text(row, column, feedback, cells, 1, 0);
    }
    screen_.speak(feedback);
    screen_.show_status(kReturnStatus);
    session_.loop_state = LoopState::feedback;
}

}  // namespace qx::shell
