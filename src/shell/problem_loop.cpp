// The problem loop: one turn per key (0 when none is waiting), acting on the loop state through
// a table of state handlers, and the loop's own entries of the editor's key table.
#include "shell/problem_loop.h"

#include <string>
#include <utility>

#include "platform/key_codes.h"
#include "shell/problem_drawing.h"
#include "shell/problem_saving.h"

namespace qx::shell {

namespace {

namespace layout = lang::store_layout;
using platform::keys::kCtrlEnd;
using platform::keys::kDown;
using platform::keys::kEnter;
using platform::keys::kF1;
using platform::keys::kF10;
using platform::keys::kF2;
using platform::keys::kF9;
using platform::keys::kNone;
using platform::keys::kPgDn;
using platform::keys::kPgUp;
using platform::keys::kUp;

constexpr int kMenuPage = 7;

constexpr const char* kGradedTwiceText = "Already graded twice.\rPgUp, PgDn or F10";
constexpr graphics::WindowSpec kGradedTwiceBox{200, 200, 380, 240, 15, 0, 6};
constexpr int kGradedTwiceCells = 40;  // the first 320 bytes of the layout buffer

}  // namespace

const ProblemLoop::StateEntry ProblemLoop::kStateTable[] = {
    {LoopState::menu, &ProblemLoop::menu_key},
    {LoopState::editing, &ProblemLoop::editing_key},
    {LoopState::report, &ProblemLoop::report_key},
    {LoopState::graded_twice, &ProblemLoop::graded_twice_key},
    {LoopState::feedback, &ProblemLoop::feedback_key},
    {LoopState::calculator, &ProblemLoop::editing_key},
    {LoopState::multiple_choice, &ProblemLoop::multiple_choice_key},
    {LoopState::selective_choice, &ProblemLoop::selective_choice_key},
    {LoopState::confirm_end, &ProblemLoop::confirm_end_key},
};

ProblemLoop::ProblemLoop(SessionContext& session, const LoopRooms& rooms)
    : session_(session), screen_(session.screen), rooms_(rooms) {
    install_loop_keys();
}

// The loop's own entries of the editor's key table; the editor holds the editing actions and
// Ctrl+End, whose check grades the tidied answer.
void ProblemLoop::install_loop_keys() {
    editor::KeyTable& keys = rooms_.editor.key_table();
    keys.set_handler(kNone, [this] { tick_timer(session_); });
    keys.set_handler(kF1, [this] { screen_.show_math_help(session_.state.header(), session_.block); });
    keys.set_handler(kF2, [this] { screen_.show_computer_help(); });
    keys.set_handler(kF9, [this] { open_calculator(); });
    keys.set_handler(kF10, [this] { request_finish(); });
    keys.set_handler(kPgUp, [this] { previous_problem(); });
    keys.set_handler(kPgDn, [this] { next_problem(); });
}

// F9 opens the calculator when the tutorial allows it; without one installed it only signals.
void ProblemLoop::open_calculator() {
    if (!session_.state.header().allows(store::header_field::kCalculator)) return;
    if (calculator_) {
        calculator_();
    } else {
        screen_.alert_signal();
    }
}

void ProblemLoop::run() {
    leave_loop_ = false;
    while (turn(session_.platform.poll_key())) {
    }
    if (!session_.flags.test) rooms_.report.close_window();
}

// The display hears of each change of state, so a page can offer the keys that fit; on the
// menu it also hears where the selection is, to turn a click on a line into keys, and in an
// answer whether the cursor is below the answer line.
void ProblemLoop::tell_screen() {
    static constexpr std::pair<LoopState, const char*> kNames[] = {
        {LoopState::menu, "menu"},
        {LoopState::editing, "editing"},
        {LoopState::report, "report"},
        {LoopState::graded_twice, "graded_twice"},
        {LoopState::feedback, "feedback"},
        {LoopState::calculator, "calculator"},
        {LoopState::multiple_choice, "multiple_choice"},
        {LoopState::selective_choice, "selective_choice"},
        {LoopState::confirm_end, "confirm_end"},
    };
    std::string what;
    for (const auto& [state, name] : kNames) {
        if (state == session_.loop_state) what = name;
    }
    if (session_.loop_state == LoopState::menu) {
        what += " " + std::to_string(rooms_.menu.selected_entry()) + " " +
                std::to_string(rooms_.menu.first_visible_entry()) + " " +
                std::to_string(rooms_.menu.tutorial_list().size());
    }
    if (session_.loop_state == LoopState::editing) {
        what += rooms_.editor.cursor_in_answer() ? " answer" : " work";
    }
    if (what == told_screen_) return;
    told_screen_ = what;
    session_.platform.tell_screen(what);
}

bool ProblemLoop::turn(int key) {
    // A click reaches only the states that place a cursor or a statement by it; elsewhere it is no key, so a
    // click on the report or a message does not count as the key that leaves it.
    const bool takes_clicks = session_.loop_state == LoopState::editing ||
                              session_.loop_state == LoopState::calculator ||
                              session_.loop_state == LoopState::selective_choice;
    if (platform::is_pointer_key(key) && !takes_clicks) key = kNone;
    for (const StateEntry& entry : kStateTable) {
        if (entry.state == session_.loop_state) {
            (this->*entry.action)(key);
            break;
        }
    }
    tell_screen();
    return !leave_loop_;
}

void ProblemLoop::menu_key(int key) {
    switch (key) {
        case kUp: rooms_.menu.move_selection_up(1); break;
        case kDown: rooms_.menu.move_selection_down(1); break;
        case kPgUp: rooms_.menu.move_selection_up(kMenuPage); break;
        case kPgDn: rooms_.menu.move_selection_down(kMenuPage); break;
        case kF10: session_.end_run(0);
        case kF1: rooms_.menu.read_tutorial_list(); break;
        case kEnter:
            if (rooms_.menu.tutorial_list().empty()) break;
            if (!rooms_.menu.prepare_tutorial()) {
                rooms_.menu.read_tutorial_list();
                break;
            }
            session_.store.index().load_index(session_.paths.index);
            session_.state.count_records();
            begin_tutorial();
            break;
        default: break;
    }
}

void ProblemLoop::editing_key(int key) { rooms_.editor.handle_key(key); }

void ProblemLoop::report_key(int key) {
    if (key == kNone) {
        tick_timer(session_);
    } else if ((key == kPgDn || key == kPgUp) && rooms_.report.turn_page(key)) {
        return;
    } else {
        leave_loop_ = true;
    }
}

// The box names the keys that leave the problem; a key that arrives with it is dealt with as
// the box says, not lost to opening it.
void ProblemLoop::graded_twice_key(int key) {
    graded_twice_box_ = screen_.windows().open_window(kGradedTwiceBox, true);
    screen_.windows().select_window(*graded_twice_box_);
    screen_.text_context().clear_cells(kGradedTwiceCells);
    int row = 1, column = 1;
    screen_.renderer().draw_math_text(row, column, kGradedTwiceText, 1, 0);
    session_.loop_state = LoopState::feedback;
    if (key != kNone) feedback_key(key);
}

void ProblemLoop::feedback_key(int key) {
    if (key == kNone) {
        tick_timer(session_);
        return;
    }
    if (graded_twice_box_) {
        screen_.windows().close_window(graded_twice_box_);
        select_problem_window(screen_);
    }
    switch (key) {
        case kF10: request_finish(); break;
        case kPgUp: previous_problem(); break;
        case kPgDn: next_problem(); break;
        default:
            write_header(session_);
            show_problem();
            break;
    }
}

bool ProblemLoop::common_choice_key(int key) {
    switch (key) {
        case kNone: tick_timer(session_); return true;
        case kF1: screen_.show_math_help(session_.state.header(), session_.block); return true;
        case kF2: screen_.show_computer_help(); return true;
        case kF9: open_calculator(); return true;
        case kF10: request_finish(); return true;
        case kPgUp: previous_problem(); return true;
        case kPgDn: next_problem(); return true;
        default: return false;
    }
}

void ProblemLoop::multiple_choice_key(int key) {
    if (common_choice_key(key)) return;
    if (key == 'y' || key == 'Y' || key == kCtrlEnd) {
        rooms_.multiple_choice.select_candidate();
    } else {
        rooms_.multiple_choice.next_candidate();
    }
}

// The timer goes on while the question is up; only Y or y ends the test.
void ProblemLoop::confirm_end_key(int key) {
    if (key == kNone) {
        tick_timer(session_);
        return;
    }
    close_end_question();
    if (key == 'y' || key == 'Y') finish_tutorial();
}

void ProblemLoop::selective_choice_key(int key) {
    if (platform::is_pointer_key(key)) {
        rooms_.selective_choice.click(platform::pointer_position(key));
        return;
    }
    if (common_choice_key(key)) return;
    switch (key) {
        case 'y':
        case 'Y': rooms_.selective_choice.answer_true(); break;
        case 'n':
        case 'N': rooms_.selective_choice.answer_false(); break;
        case kCtrlEnd: rooms_.selective_choice.check(); break;
        default: rooms_.selective_choice.next_statement(); break;
    }
}

}  // namespace qx::shell
