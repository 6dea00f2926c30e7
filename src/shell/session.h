// The session: what the student walks through once the program has started. It owns the
// problem loop with its loop state and key table, the state file with its header's memory
// copy, the working block of the problem on screen, the choice problems, the tutorial menu and
// the performance report. One Session is owned by the Tutor.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc.h"
#include "editor/editor.h"
#include "graphics/window.h"
#include "lang/variable_store.h"
#include "platform/file_system.h"
#include "platform/random.h"
#include "shell/report.h"
#include "shell/modes.h"
#include "shell/screen.h"
#include "shell/tutorial_list.h"
#include "store/problem_store.h"
#include "store/state_file.h"

namespace qx::shell {

// The loop states; any other value is ignored by the loop, which keeps polling.
namespace loop_state {
inline constexpr int kMenu = 0;
inline constexpr int kEditing = 3;
inline constexpr int kReport = 4;
inline constexpr int kGradedTwice = 5;  // the "Already graded twice." box is still to open
inline constexpr int kFeedback = 6;
inline constexpr int kCalculator = 7;
inline constexpr int kMultipleChoice = 10;
inline constexpr int kSelectiveChoice = 11;
}  // namespace loop_state

// The pieces of the run a session works with; they outlive it.
struct SessionServices {
    graphics::Platform& platform;
    Screen& screen;
    const ModeFlags& flags;
    const FilePaths& paths;
    store::ProblemStore& store;
    RandomGenerator& random;
    // The orderly exit of the run; it does not return.
    std::function<void(int code)> leave;
    // Where the state file is read and written.
    platform::FileSystem& files = platform::system_files();
};

// Where the course's algorithms are run: building a prepared tutorial's records from the
// selection in the state file's header, and running the problem's grading routine on the
// working block (in demo mode the author's own routine).
struct CourseHooks {
    std::function<void(store::StateFile& state)> build_tutorial;
    std::function<void(lang::VariableStore& block)> run_grading;
};

class Session {
public:
    explicit Session(const SessionServices& services);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void set_course_hooks(CourseHooks hooks) { course_ = std::move(hooks); }
    // F9 in a problem, when the tutorial allows the calculator.
    void set_calculator(std::function<void()> open_calculator) { calculator_ = std::move(open_calculator); }
    // The calculator window and its grapher, installed as the F9 hook by the constructor.
    calc::Calculator& calculator() { return calculator_window_; }

    store::StateFile& state() { return state_; }
    lang::VariableStore& block() { return block_; }
    // The formula editor of free responses; its key table serves the editing and calculator
    // states, with the loop's own entries in it.
    editor::Editor& editor() { return editor_; }
    int loop_state() const { return loop_state_; }
    void set_loop_state(int state) { loop_state_ = state; }
    // A tutorial is open from begin_tutorial until its problem screen closes.
    bool tutorial_open() const { return tutorial_open_; }

    // The problem loop: polls keys until a key is pressed while the report is shown.
    void problem_loop();
    // One turn with `key` (0: none); false once the loop is to end.
    bool turn(int key);

    void begin_tutorial();
    void show_problem();
    void show_free_response();
    void grade_response();
    void finish_tutorial();
    void previous_problem();
    void next_problem();
    void prompt_answer_line();
    // The orderly end when the window closes or the key script ends: what F10 would save.
    void save_on_close();
    void tick_timer();

    void show_selective_choice();
    void next_statement();
    void answer_true();
    void answer_false();
    void check_selective_choice();
    void show_multiple_choice();
    void next_candidate();
    void select_candidate();
    int choice_cursor() const { return choice_cursor_; }
    int rotation() const { return rotation_; }

    void show_title_screen();
    void read_tutorial_list();
    void draw_menu();
    void move_selection_up(int n);
    void move_selection_down(int n);
    void prepare_tutorial();
    void show_problems_to_go(int total);
    void close_menu_window() { screen_.windows().close_window(menu_window_); }
    const std::vector<TutorialEntry>& tutorial_list() const { return list_; }
    int selected_entry() const { return selected_; }
    int first_visible_entry() const { return first_visible_; }

    void show_report();
    int report_page() const { return report_page_; }

private:
    using StateAction = void (Session::*)(int key);
    struct StateEntry {
        int state;
        StateAction action;
    };
    static const StateEntry kStateTable[];

    void menu_key(int key);
    void editing_key(int key);
    void report_key(int key);
    void graded_twice_key(int key);
    void feedback_key(int key);
    void multiple_choice_key(int key);
    void selective_choice_key(int key);
    // The keys both choice states share; false when the key is a choice key.
    bool common_choice_key(int key);
    void install_loop_keys();
    [[noreturn]] void leave(int code);
    [[noreturn]] void expire_test();
    void open_calculator();

    // Grading and its feedback.
    void run_grading();
    std::string solutions_text() const;
    std::string wrong_answer_tutorial();
    void show_feedback(const std::string& feedback);

    // Moving between problems.
    void leave_problem();
    void step_to(int direction);
    void open_current_problem();
    bool locked_later_part(int problem) const;

    // The report's pages.
    bool turn_report_page(int key);
    void draw_report_page();

    // Shared drawing.
    graphics::Window& select_problem_window();
    void draw_problem_number();
    void draw_text(int& row, int& column, std::string_view text, int left_margin, int right_limit);
    std::string status_with_score(const char* format) const;
    bool graded_twice_in_test() const;
    void write_header();
    void draw_answer_grid();
    void draw_candidate();
    int shown_number(int candidate) const;
    void draw_menu_entry(int entry, bool highlighted);

    graphics::Platform& platform_;
    Screen& screen_;
    const ModeFlags& flags_;
    const FilePaths& paths_;
    store::ProblemStore& store_;
    RandomGenerator& random_;
    std::function<void(int)> leave_;
    CourseHooks course_;
    std::function<void()> calculator_;

    store::StateFile state_;
    lang::VariableStore block_;
    editor::Editor editor_;
    calc::Calculator calculator_window_;
    int loop_state_ = loop_state::kMenu;
    bool leave_loop_ = false;
    bool tutorial_open_ = false;
    // The time used, by the timer's count, that the state file's header last received.
    std::int64_t time_written_ = -1;
    graphics::WindowHolder small_box_;
    graphics::WindowHolder report_window_;
    ReportFigures report_;
    int report_page_ = 0;

    int choice_cursor_ = 0;
    int rotation_ = 0;

    graphics::WindowHolder menu_window_;
    std::vector<TutorialEntry> list_;
    int selected_ = 0;
    int first_visible_ = 0;
    int problems_done_ = 0;
};

}  // namespace qx::shell
