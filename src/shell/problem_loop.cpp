// The problem loop: one turn per key (0 when none is waiting), acting on the loop state through
// a table of state handlers; the loop's own entries of the key table; opening a tutorial,
// showing a problem by its type, moving between problems and finishing.
#include "shell/session.h"

#include "platform/errors.h"
#include "platform/key_codes.h"
#include "shell/grading_rules.h"
#include "store/test_file.h"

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
// The caret key types the division sign (0x5E shows as it), so the prompt says how a power is
// typed instead.
constexpr const char* kAnswerLineStatus =
    " Put your answer below the line.  Power: Ctrl+E or Ctrl+\xEE.  Caret: \x5E";
constexpr const char* kNothingToCheckStatus = " Nothing to check: put your answer below the line.";

}  // namespace

const Session::StateEntry Session::kStateTable[] = {
    {loop_state::kMenu, &Session::menu_key},
    {loop_state::kEditing, &Session::editing_key},
    {loop_state::kReport, &Session::report_key},
    {loop_state::kGradedTwice, &Session::graded_twice_key},
    {loop_state::kFeedback, &Session::feedback_key},
    {loop_state::kCalculator, &Session::editing_key},
    {loop_state::kMultipleChoice, &Session::multiple_choice_key},
    {loop_state::kSelectiveChoice, &Session::selective_choice_key},
};

Session::Session(const SessionServices& services)
    : platform_(services.platform),
      screen_(services.screen),
      flags_(services.flags),
      paths_(services.paths),
      store_(services.store),
      random_(services.random),
      leave_(services.leave),
      state_(services.paths.state_file, services.files),
      editor_(services.screen.renderer(), block_,
              editor::EditorServices{[this] { screen_.alert_signal(); }, [this] { prompt_answer_line(); },
                                     [this] { grade_response(); },
                                     [this] { return calculator_window_.result(); },
                                     [this] { screen_.show_status(kNothingToCheckStatus); }}),
      calculator_window_(calc::CalculatorServices{
          editor_, services.screen.renderer(), services.screen.windows(), services.screen.problem_window(),
          [this](std::size_t flag) { return state_.header().allows(flag); },
          [this] { return loop_state_; }, [this](int state) { loop_state_ = state; },
          [this](std::string_view text) { screen_.show_status(text); },
          [this] { return screen_.status_text(); }, [this] { screen_.alert_signal(); },
          [this] { return screen_.wait_key(); }, {}}) {
    install_loop_keys();
    set_calculator([this] { calculator_window_.open_calculator(); });
}

// The loop's own entries of the editor's key table; the editor holds the editing actions and
// Ctrl+End, whose check grades the tidied answer.
void Session::install_loop_keys() {
    editor::KeyTable& keys = editor_.key_table();
    keys.set_handler(kNone, [this] { tick_timer(); });
    keys.set_handler(kF1, [this] { screen_.show_math_help(state_.header(), block_); });
    keys.set_handler(kF2, [this] { screen_.show_computer_help(); });
    keys.set_handler(kF9, [this] { open_calculator(); });
    keys.set_handler(kF10, [this] { finish_tutorial(); });
    keys.set_handler(kPgUp, [this] { previous_problem(); });
    keys.set_handler(kPgDn, [this] { next_problem(); });
}

// F9 opens the calculator when the tutorial allows it; without one installed it only signals.
void Session::open_calculator() {
    if (!state_.header().allows(store::header_field::kCalculator)) return;
    if (calculator_) {
        calculator_();
    } else {
        screen_.alert_signal();
    }
}

void Session::leave(int code) {
    if (leave_) leave_(code);
    throw ProgramExit{code};
}

void Session::problem_loop() {
    leave_loop_ = false;
    while (turn(platform_.poll_key())) {
    }
    if (!flags_.test) screen_.windows().close_window(report_window_);
}

bool Session::turn(int key) {
    for (const StateEntry& entry : kStateTable) {
        if (entry.state == loop_state_) {
            (this->*entry.action)(key);
            break;
        }
    }
    return !leave_loop_;
}

void Session::menu_key(int key) {
    switch (key) {
        case kUp: move_selection_up(1); break;
        case kDown: move_selection_down(1); break;
        case kPgUp: move_selection_up(kMenuPage); break;
        case kPgDn: move_selection_down(kMenuPage); break;
        case kF10: leave(0);
        case kF1: read_tutorial_list(); break;
        case kEnter:
            if (list_.empty()) break;
            prepare_tutorial();
            store_.index().load_index(paths_.index);
            state_.count_records();
            begin_tutorial();
            break;
        default: break;
    }
}

void Session::editing_key(int key) { editor_.handle_key(key); }

void Session::report_key(int key) {
    if (key == kNone) {
        tick_timer();
    } else if ((key == kPgDn || key == kPgUp) && turn_report_page(key)) {
        return;
    } else {
        leave_loop_ = true;
    }
}

void Session::graded_twice_key(int) {
    small_box_ = screen_.windows().open_window(kGradedTwiceBox, true);
    screen_.windows().select_window(*small_box_);
    screen_.text_context().clear_cells(kGradedTwiceCells);
    int row = 1, column = 1;
    screen_.renderer().draw_math_text(row, column, kGradedTwiceText, 1, 0);
    loop_state_ = loop_state::kFeedback;
}

void Session::feedback_key(int key) {
    if (key == kNone) {
        tick_timer();
        return;
    }
    if (small_box_) {
        screen_.windows().close_window(small_box_);
        select_problem_window();
    }
    switch (key) {
        case kF10: finish_tutorial(); break;
        case kPgUp: previous_problem(); break;
        case kPgDn: next_problem(); break;
        default:
            write_header();
            show_problem();
            break;
    }
}

bool Session::common_choice_key(int key) {
    switch (key) {
        case kNone: tick_timer(); return true;
        case kF1: screen_.show_math_help(state_.header(), block_); return true;
        case kF2: screen_.show_computer_help(); return true;
        case kF9: open_calculator(); return true;
        case kF10: finish_tutorial(); return true;
        case kPgUp: previous_problem(); return true;
        case kPgDn: next_problem(); return true;
        default: return false;
    }
}

void Session::multiple_choice_key(int key) {
    if (common_choice_key(key)) return;
    if (key == 'y' || key == 'Y' || key == kCtrlEnd) {
        select_candidate();
    } else {
        next_candidate();
    }
}

void Session::selective_choice_key(int key) {
    if (common_choice_key(key)) return;
    switch (key) {
        case 'y':
        case 'Y': answer_true(); break;
        case 'n':
        case 'N': answer_false(); break;
        case kCtrlEnd: check_selective_choice(); break;
        default: next_statement(); break;
    }
}

// A test under way keeps its time used in the state file to the second, so that a run
// stopped at any moment resumes with no more time than it had. Once the report is on screen
// the test is over and its clock no longer counts.
void Session::tick_timer() {
    screen_.tick_timer();
    if (!flags_.test || !tutorial_open_) return;
    if (screen_.time_is_up()) expire_test();
    if (screen_.time_used() != time_written_) write_header();
}

// The open problem is saved, the time left is none, and the test is marked finished with the
// result its report would have written, so that no test is left without one.
void Session::expire_test() {
    tutorial_open_ = false;
    store::StateHeader& header = state_.header();
    header.set_seconds_used(0);
    store::mark_finished(header);
    state_.save_problem(block_, 0);
    throw FatalError(kTimeExpiredMessage);
}

// While a problem is open its record is saved with the header, in one replacement of the
// file, so that a stop at any moment never leaves the header's tries and scores ahead of or
// behind the record's answer.
void Session::write_header() {
    std::optional<std::int16_t> minutes;
    if (flags_.test) {
        // The timer ticks only while the problem loop polls; a save after a screen that
        // waited for a key (a close from the help, say) counts the time spent there too.
        screen_.count_time_to_now();
        if (tutorial_open_ && screen_.time_is_up()) expire_test();
        minutes = static_cast<std::int16_t>(screen_.minutes_left());
        state_.header().set_seconds_used(screen_.seconds_used_of_minute());
        time_written_ = screen_.time_used();
    }
    if (tutorial_open_) {
        state_.save_problem(block_, minutes);
    } else {
        state_.write_header(minutes);
    }
}

bool Session::graded_twice_in_test() const {
    return flags_.test && state_.header().tries(state_.current_problem()) == 2;
}

// A prepared tutorial without problems has nothing to show: its report comes at once.
void Session::begin_tutorial() {
    if (state_.record_count() < 2) {
        show_report();
        loop_state_ = loop_state::kReport;
        return;
    }
    state_.set_current_problem(1);
    state_.load_problem(block_);
    screen_.open_problem_screen();
    tutorial_open_ = true;
    if (flags_.master) screen_.show_algorithm_number(block_.key());
    show_problem();
}

void Session::show_problem() {
    const char type = static_cast<char>(block_.bytes[layout::kType]);
    switch (type) {
        case 'R': show_free_response(); break;
        case 'M':
        case 'N': show_multiple_choice(); break;
        case 'S': show_selective_choice(); break;
        case 0:
            // A type never set: the problem is named by its key, or by its place in the
            // tutorial when the key is not set either.
            throw FatalError(format_text("Problem %d sets no type.",
                                         block_.key() != 0 ? block_.key() : state_.current_problem()));
        default:
            throw FatalError(format_text("Unknown problem type <%c> in problem %d.", type, block_.key()));
    }
    if (flags_.test) write_header();
}

void Session::prompt_answer_line() {
    if (loop_state_ == loop_state::kEditing) screen_.show_status(kAnswerLineStatus);
}

void Session::finish_tutorial() {
    leave_problem();
    screen_.close_problem_screen();
    tutorial_open_ = false;
    if (flags_.demo) leave(0);
    show_report();
    loop_state_ = loop_state::kReport;
}

void Session::save_on_close() {
    if (!tutorial_open_) return;
    leave_problem();
    tutorial_open_ = false;
}

// The answer being typed is tidied before the problem and the header are written back.
void Session::leave_problem() {
    if (loop_state_ == loop_state::kEditing) editor_.tidy_answer();
    write_header();
}

void Session::previous_problem() {
    leave_problem();
    step_to(-1);
}

void Session::next_problem() {
    leave_problem();
    step_to(+1);
}

// A later part of a multi-part problem stays closed until the part before it is correct or
// has had its two tries.
bool Session::locked_later_part(int problem) const {
    const store::StateHeader& header = state_.header();
    const std::uint8_t part = header.part(problem);
    if (part == 0 || part == 'A' || problem < 2) return false;
    return header.score(problem - 1) != kCorrectScore && header.tries(problem - 1) < 2;
}

void Session::step_to(int direction) {
    const int last = state_.record_count() - 1;
    int problem = state_.current_problem();
    if (direction < 0) {
        problem = problem > 1 ? problem - 1 : last;
    } else if (problem < state_.record_count()) {
        ++problem;
    }
    while (problem >= 1 && problem <= last && locked_later_part(problem)) problem += direction;
    if (direction > 0 && problem > last) problem = 1;
    // Stepping back can only pass the first problem when it is itself a locked later part,
    // which the course cannot make; the first problem is taken then.
    if (problem < 1) problem = 1;
    state_.set_current_problem(problem);
    open_current_problem();
}

void Session::open_current_problem() {
    state_.load_problem(block_);
    if (flags_.master) screen_.show_algorithm_number(block_.key());
    show_problem();
}

}  // namespace qx::shell
