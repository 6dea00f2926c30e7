// The problem loop: one turn per key, acting on the loop state through a table of state
// handlers, and the road through a tutorial it drives: opening it, showing each problem by its
// type, moving between problems and finishing with the report.
#pragma once

#include <functional>

#include "editor/editor.h"
#include "shell/free_response.h"
#include "shell/multiple_choice.h"
#include "shell/report_screen.h"
#include "shell/selective_choice.h"
#include "shell/session_context.h"
#include "shell/tutorial_menu.h"

namespace qx::shell {

// The rooms the loop hands its keys to; they outlive it.
struct LoopRooms {
    editor::Editor& editor;
    TutorialMenu& menu;
    ReportScreen& report;
    FreeResponseScreen& free_response;
    MultipleChoiceScreen& multiple_choice;
    SelectiveChoiceScreen& selective_choice;
};

class ProblemLoop {
public:
    // Puts the loop's own entries into the editor's key table.
    ProblemLoop(SessionContext& session, const LoopRooms& rooms);
    ProblemLoop(const ProblemLoop&) = delete;
    ProblemLoop& operator=(const ProblemLoop&) = delete;

    // F9 in a problem, when the tutorial allows the calculator.
    void set_calculator(std::function<void()> open_calculator) { calculator_ = std::move(open_calculator); }

    // Polls keys until a key is pressed while the report is shown.
    void run();
    // One turn with `key` (0: none); false once the loop is to end.
    bool turn(int key);

    // Opens the prepared tutorial at its first problem.
    void begin_tutorial(int first = 1);
    // The editor's reminder, while editing, of where the answer goes.
    void prompt_answer_line();
    // The orderly end when the window closes or the key script ends: what F10 would save.
    void save_on_close();

private:
    using StateAction = void (ProblemLoop::*)(int key);
    struct StateEntry {
        LoopState state;
        StateAction action;
    };
    static const StateEntry kStateTable[];

    void tell_screen();

    void menu_key(int key);
    void editing_key(int key);
    void report_key(int key);
    void graded_twice_key(int key);
    void feedback_key(int key);
    void multiple_choice_key(int key);
    void selective_choice_key(int key);
    void confirm_end_key(int key);
    // The keys both choice states share; false when the key is a choice key.
    bool common_choice_key(int key);
    void install_loop_keys();
    void open_calculator();

    void show_problem();
    // F10 in a problem: the report at once, except in a test, which first asks whether to end.
    void request_finish();
    void ask_to_end_test();
    // Takes the question away and puts back the state it was asked in.
    void close_end_question();
    void finish_tutorial();
    void previous_problem();
    void next_problem();
    void leave_problem();
    void step_to(int direction);
    void open_current_problem();
    bool locked_later_part(int problem) const;

    SessionContext& session_;
    Screen& screen_;
    LoopRooms rooms_;
    std::function<void()> calculator_;
    bool leave_loop_ = false;
    graphics::WindowHolder graded_twice_box_;
    graphics::WindowHolder end_question_box_;
    LoopState state_before_question_ = LoopState::editing;
    std::string told_screen_;  // what the display was last told the screen waits for
};

}  // namespace qx::shell
