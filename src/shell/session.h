// The session: what the student walks through once the program has started. It owns the
// shared part of the session (the state file, the working block, the loop state), the formula
// editor and the calculator, and builds the rooms over them: the tutorial menu, the problem
// loop, the free-response and choice screens, grading and the report. One Session is owned by
// the Tutor; its entry points are the ones the tutor, the preview and the tests use.
#pragma once

#include <functional>

#include "calc/calc.h"
#include "editor/editor.h"
#include "shell/free_response.h"
#include "shell/grading.h"
#include "shell/multiple_choice.h"
#include "shell/problem_loop.h"
#include "shell/report_screen.h"
#include "shell/selective_choice.h"
#include "shell/session_context.h"
#include "shell/tutorial_menu.h"

namespace qx::shell {

class Session {
public:
    explicit Session(const SessionServices& services);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void set_course_hooks(CourseHooks hooks) { context_.course = std::move(hooks); }
    // F9 in a problem, when the tutorial allows the calculator.
    void set_calculator(std::function<void()> open_calculator) { loop_.set_calculator(std::move(open_calculator)); }
    // The calculator window and its grapher, installed as the F9 hook by the constructor.
    calc::Calculator& calculator() { return calculator_window_; }

    store::StateFile& state() { return context_.state; }
    lang::VariableStore& block() { return context_.block; }
    // The formula editor of free responses; its key table serves the editing and calculator
    // states, with the loop's own entries in it.
    editor::Editor& editor() { return editor_; }
    LoopState loop_state() const { return context_.loop_state; }
    void set_loop_state(LoopState state) { context_.loop_state = state; }
    // A tutorial is open from begin_tutorial until its problem screen closes.
    bool tutorial_open() const { return context_.tutorial_open; }

    TutorialMenu& menu() { return menu_; }
    MultipleChoiceScreen& multiple_choice() { return multiple_choice_; }
    SelectiveChoiceScreen& selective_choice() { return selective_choice_; }
    ReportScreen& report() { return report_; }

    // The problem loop: polls keys until a key is pressed while the report is shown.
    void problem_loop() { loop_.run(); }
    // One turn with `key` (0: none); false once the loop is to end.
    bool turn(int key) { return loop_.turn(key); }
    // Opens the tutorial at its first problem, or at problem `first` (a preview of a later part).
    void begin_tutorial(int first = 1) { loop_.begin_tutorial(first); }
    void grade_response() { grading_.grade_response(); }
    // The orderly end when the window closes or the key script ends: what F10 would save.
    void save_on_close() { loop_.save_on_close(); }

    void show_title_screen() { menu_.show_title_screen(); }
    void read_tutorial_list() { menu_.read_tutorial_list(); }
    void show_problems_to_go(int total) { menu_.show_problems_to_go(total); }
    void close_menu_window() { menu_.close_window(); }

private:
    SessionContext context_;
    editor::Editor editor_;
    calc::Calculator calculator_window_;
    Grading grading_;
    TutorialMenu menu_;
    ReportScreen report_;
    FreeResponseScreen free_response_;
    MultipleChoiceScreen multiple_choice_;
    SelectiveChoiceScreen selective_choice_;
    ProblemLoop loop_;
};

}  // namespace qx::shell
