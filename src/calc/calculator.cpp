// The calculator window: opening it over the problem with the editor's keys re-routed,
// evaluating the input on Enter, and closing it with the problem put back as it was.
#include <algorithm>
#include <cstring>

#include "calc/calc.h"
#include "platform/key_codes.h"
#include "store/state_file.h"

namespace qx::calc {

namespace {

namespace keys = platform::keys;

// Where the input line and the result sit in the window.
constexpr int kInputRow = 13;
constexpr int kInputColumn = 1;
constexpr int kResultRow = 10;
constexpr int kInstructionsRight = 48;
constexpr int kAnswerColumnDivisor = 9;  // the answer text's right limit is (width - 1) / 9
constexpr const char* kResultLabel = "          Result = ";

bool holds_lower_x(std::string_view text) { return text.find('x') != std::string_view::npos; }

}  // namespace

Calculator::Calculator(CalculatorServices services) : services_(std::move(services)) {}

std::string_view Calculator::input() const {
    const auto* bytes = reinterpret_cast<const char*>(input_.data());
    return std::string_view(bytes, strnlen(bytes, input_.size()));
}

void Calculator::open_calculator() {
    if (open_ || !services_.allows(store::header_field::kCalculator)) return;
    route_keys();

    editor::Editor& editor = services_.editor;
    mathtext::MathTextContext& context = services_.renderer.context();
    saved_.loop_state = services_.loop_state();
    services_.set_loop_state(kCalculatorState);
    saved_.editor = editor.state();
    editor.edit_text(input_);
    saved_.status = services_.status_text();
    saved_.cells = context.cells;
    saved_.lines = context.lines;
    open_ = true;

    window_ = services_.windows.open_window(kCalculatorWindow, true);
    services_.windows.select_window(window());
    show_instructions();
    editor.start_editor(kInputRow, kInputColumn);
    // An input kept from an earlier opening is edited on from its end, even when its length
    // happens to be that of an untouched answer (where the editor starts at the beginning).
    if (editor.cursor() != editor.text().length()) editor.cursor_end();
}

// The calculator's keys, with the loop's and the editor's own kept to be put back. Ctrl+End
// would grade the problem under the calculator window, so it only sounds the signal too.
void Calculator::route_keys() {
    saved_handlers_.clear();
    const editor::KeyHandler alert = [this] {
        if (services_.alert_signal) services_.alert_signal();
    };
    route(keys::kEnter, [this] { calculator_enter(); });
    route(keys::kEsc, [this] { services_.editor.clear_calculator_input(); });
    route(keys::kF9, [this] { close_calculator(); });
    route(keys::kF10, [this] { close_calculator(); });
    for (const int key : {keys::kF1, keys::kF2, keys::kPgUp, keys::kPgDn, keys::kCtrlEnd}) route(key, alert);
    // The editor draws a character typed at the end of the text without laying it out again
    // until the answer's last column, which lies far right of the calculator window: typed
    // past the window's edge, the input is laid out again so that it wraps inside.
    const editor::KeyTable& table = services_.editor.key_table();
    for (int key = ' '; key <= '~'; ++key) {
        if (key == keys::kAt) continue;
        route(key, [this, typed = table.handler(key)] {
            typed();
            keep_typing_inside();
        });
    }
    route(keys::kAlt1, [this, typed = table.handler(keys::kAlt1)] {
        typed();
        keep_typing_inside();
    });
}

void Calculator::route(int key, editor::KeyHandler handler) {
    editor::KeyTable& table = services_.editor.key_table();
    saved_handlers_.emplace_back(key, table.handler(key));
    table.set_handler(key, std::move(handler));
}

// Put back in reverse order, so a key routed twice gets its first entry back.
void Calculator::restore_keys() {
    editor::KeyTable& table = services_.editor.key_table();
    for (auto it = saved_handlers_.rbegin(); it != saved_handlers_.rend(); ++it) table.set_handler(it->first, it->second);
    saved_handlers_.clear();
}

// The limit is the one the editor's own layout of the input wraps at.
void Calculator::keep_typing_inside() {
    const int last_column = (window().width() - 1) / kAnswerColumnDivisor;
    if (services_.editor.cursor_column() > last_column) redraw_input();
}

void Calculator::close_calculator() {
    if (!open_) return;
    open_ = false;
    restore_keys();
    services_.set_loop_state(saved_.loop_state);
    services_.editor.restore(saved_.editor);
    mathtext::MathTextContext& context = services_.renderer.context();
    context.cells = saved_.cells;
    context.lines = saved_.lines;
    services_.show_status(saved_.status);
    services_.windows.close_window(window_);
    if (services_.problem_window) services_.windows.select_window(*services_.problem_window);
}

void Calculator::show_instructions() {
    services_.show_status(kCalculatorStatus);
    services_.renderer.context().clear_cells();
    int row = 1, column = 1;
    const bool graphs = services_.allows(store::header_field::kGrapher);
    services_.renderer.draw_math_text(row, column, graphs ? kCalculatorInstructions : kCalculatorInstructionsWithoutGraphs,
                                      1, kInstructionsRight);
}

// The input drawn again at its place, with the cursor on its cell.
void Calculator::redraw_input() {
    mathtext::MathTextContext& context = services_.renderer.context();
    context.clear_cells();
    int row = 0, column = 0;
    services_.renderer.draw_answer_text(input(), row, column, kInputRow, kInputColumn, context.cells, true);
    services_.editor.place_cursor_on_cell();
}

void Calculator::calculator_enter() {
    services_.editor.tidy_answer();
    if (holds_lower_x(input()) && services_.allows(store::header_field::kGrapher)) {
        // A list that cannot be drawn is answered as a formula without a value is, rather
        // than with an empty view.
        if (!graphs_make_sense(formulas_, input())) {
            result_ = kDoesNotMakeSense;
            show_result();
            return;
        }
        run_graph_view();
        services_.windows.clear_window(window());
        show_instructions();
        redraw_input();
        return;
    }
    result_ = calculate(formulas_, input());
    show_result();
}

void Calculator::show_result() {
    mathtext::Renderer& renderer = services_.renderer;
    renderer.clear_rows(kResultRow, kInputRow);
    renderer.context().clear_cells();
    int row = kResultRow, column = 1;
    renderer.draw_math_text(row, column, std::string(kResultLabel) + result_, 1, 0);
    redraw_input();
}

}  // namespace qx::calc
