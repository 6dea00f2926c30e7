// Building a session: the shared part, the editor and the calculator wired to it, and the
// rooms over them, the problem loop last since it puts its keys into the editor's table.
#include "shell/session.h"

namespace qx::shell {

namespace {

constexpr const char* kNothingToCheckStatus = " Nothing to check: put your answer below the line.";

// The calculator keeps the loop state as a number and sets its own.
static_assert(static_cast<int>(LoopState::calculator) == calc::kCalculatorState);

}  // namespace

Session::Session(const SessionServices& services)
    : context_(services),
      editor_(services.screen.renderer(), context_.block,
              editor::EditorServices{[this] { context_.screen.alert_signal(); },
                                     [this] { loop_.prompt_answer_line(); },
                                     [this] { grading_.grade_response(); },
                                     [this] { return calculator_window_.result(); },
                                     [this] { context_.screen.show_status(kNothingToCheckStatus); }}),
      calculator_window_(calc::CalculatorServices{
          editor_, services.screen.renderer(), services.screen.windows(), services.screen.problem_window(),
          [this](std::size_t flag) { return context_.state.header().allows(flag); },
          [this] { return static_cast<int>(context_.loop_state); },
          [this](int state) { context_.loop_state = static_cast<LoopState>(state); },
          [this](std::string_view text) { context_.screen.show_status(text); },
          [this] { return context_.screen.status_text(); }, [this] { context_.screen.alert_signal(); },
          [this] { return context_.screen.wait_key(); }, {}}),
      grading_(context_),
      menu_(context_),
      report_(context_),
      free_response_(context_, editor_),
      multiple_choice_(context_, grading_),
      selective_choice_(context_, grading_),
      loop_(context_, LoopRooms{editor_, menu_, report_, free_response_, multiple_choice_, selective_choice_}) {
    set_calculator([this] { calculator_window_.open_calculator(); });
}

}  // namespace qx::shell
