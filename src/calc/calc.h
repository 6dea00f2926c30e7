// The calculator and its function grapher. F9 opens the calculator window over the problem:
// the student types a formula with the formula editor, whose key table the calculator
// re-routes while it is open, and Enter shows its value; a text in x is drawn as a graph
// instead, when the tutorial allows the grapher, with panning and zoom. The last result
// stays available to the editor's Alt+P after the calculator closes.
//
// The calculator borrows the problem's editor and puts everything back when it closes: the
// loop state, the edited text and the cursor, the status line and the layout buffer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/editor.h"
#include "expr/formula_context.h"
#include "graphics/window.h"
#include "mathtext/codes.h"
#include "mathtext/layout_cell.h"
#include "mathtext/render.h"

namespace qx::calc {

inline constexpr graphics::WindowSpec kCalculatorWindow{240, 220, 624, 430, 15, 0, 4};
inline constexpr int kCalculatorState = 7;  // the problem loop's state while the window is open

inline constexpr const char* kCalculatorStatus = "    Esc to clear the calculator, F9 to exit        ";
inline constexpr const char* kCalculatorInstructions =
    "Enter a formula (no variables) to get a value.\rEnter an expression in x to get a graph.\r"
    "Esc to clear,  F9 to exit.";
// The same without the grapher's line, when the tutorial does not allow the grapher.
inline constexpr const char* kCalculatorInstructionsWithoutGraphs =
    "Enter a formula (no variables) to get a value.\rEsc to clear,  F9 to exit.";
inline constexpr const char* kGraphInstructions =
    "Use arrow keys to\r move the graph.\rUse I to zoom in.\rUse O to zoom out.";
inline constexpr const char* kInvalidOperation = "Invalid operation";
inline constexpr const char* kDoesNotMakeSense = "Doesn't make sense";

// Interprets a plot command text drawn in the current window: the text, the number of the
// text line that holds the graphic, and the sampling step of function graphs in box units.
using PlotRunner = std::function<void(std::string& plot_text, int line, int step)>;

// What the calculator needs from the shell around it.
struct CalculatorServices {
    editor::Editor& editor;
    mathtext::Renderer& renderer;
    graphics::WindowSystem& windows;
    // The window selected again when the calculator closes.
    graphics::WindowHolder& problem_window;
    // Whether the state header allows something (the calculator or the grapher byte is "Y").
    std::function<bool(std::size_t header_flag)> allows;
    std::function<int()> loop_state;
    std::function<void(int)> set_loop_state;
    std::function<void(std::string_view)> show_status;
    std::function<std::string()> status_text;
    std::function<void()> alert_signal;
    // A blocking key read; an extended key is its negated scan code.
    std::function<int()> wait_key;
    // Empty: the plot command language draws in the calculator window.
    PlotRunner run_plot_commands;
};

// The value as the calculator shows it: "%6f" between 0.01 and 1,000,000, "%9f" down to
// 0.00001, and "%e" beyond either end.
std::string format_value(double value);

// The result text of a calculator formula: its value, "Invalid operation" when it has none,
// or "Doesn't make sense" when it is not a formula.
std::string calculate(expr::FormulaContext& context, std::string_view formula);

// Whether every expression of a comma-separated list is a formula the grapher can draw: one
// that parses and fits a graph command.
bool graphs_make_sense(expr::FormulaContext& context, std::string_view expressions);

// One view of the grapher, in 1/25-cell units with a scale of 2^zoom units per world unit.
struct GraphView {
    static constexpr int kMaxZoom = 14;
    static constexpr int kStartZoom = 6;
    static constexpr int kPanStep = 64;
    // Offsets stay well inside 16 bits, so the plot origin they give does too.
    static constexpr int kOffsetLimit = 32000;

    std::int16_t width = 0, height = 0;
    std::int16_t cx = 0, cy = 0;
    std::int16_t zoom = kStartZoom;

    // The start view of a window: its size in 1/25-cell units, centred, zoom 6.
    static GraphView of_window(const graphics::Window& window);
    int half_width() const { return width / 2; }
    int scale() const { return 1 << zoom; }

    // The plot origin stands cy units above the middle of the view (Up lowers cy, so the view
    // moves up over the graph): the edges lie half the height above and below -cy.
    double top() const { return (0.5 * height - cy) / scale(); }
    double bottom() const { return (-0.5 * height - cy) / scale(); }
    double left() const { return (cx - 0.5 * half_width()) / scale(); }
    double right() const { return (cx + 0.5 * half_width()) / scale(); }

    // The view's answer to one key: false when the key ends the view. `refused` is set when
    // the key would take an offset out of range (the view then stays as it is).
    bool apply_key(int key, bool& refused);
};

// The plot command text of a view over the comma-separated expressions: the plot box in the
// right half with the axes' origin shifted by the offsets, then one graph per expression with
// a colour change between graphs.
std::string graph_plot_text(const GraphView& view, std::string_view expressions);

class Calculator {
public:
    static constexpr std::size_t kInputSize = mathtext::max_text_codes + 1;
    static constexpr std::size_t kResultSize = 20;  // the result text holds up to 19 characters

    explicit Calculator(CalculatorServices services);
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    // F9 in a problem: nothing unless the tutorial allows the calculator.
    void open_calculator();
    // F9 or F10 while open: the problem comes back as it was.
    void close_calculator();
    // Enter while open: the value of the input, or its graph.
    void calculator_enter();

    bool is_open() const { return open_; }
    // The last result or message; empty until the first Enter.
    const std::string& result() const { return result_; }
    std::string_view input() const;
    // A runner that takes the plot texts in place of the plot command language (an empty
    // one draws them again).
    void set_plot_runner(PlotRunner runner) { services_.run_plot_commands = std::move(runner); }
    // The view the grapher showed last.
    const GraphView& last_view() const { return view_; }

private:
    struct SavedProblem {
        int loop_state = 0;
        editor::EditorState editor;
        std::string status;
        mathtext::LayoutBuffer cells{};
        mathtext::LineTable lines{};
    };
    void route_keys();
    void route(int key, editor::KeyHandler handler);
    void keep_typing_inside();
    void restore_keys();
    void show_instructions();
    void redraw_input();
    void show_result();
    void run_graph_view();
    void show_graph();
    void draw_plot(const std::string& plot);
    graphics::Window& window() { return *window_; }

    CalculatorServices services_;
    expr::FormulaContext formulas_;
    std::array<std::uint8_t, kInputSize> input_{};
    std::string result_;
    bool open_ = false;
    SavedProblem saved_;
    // The entries the calculator changed, with what they held before.
    std::vector<std::pair<int, editor::KeyHandler>> saved_handlers_;
    graphics::WindowHolder window_;
    GraphView view_;
};

}  // namespace qx::calc
