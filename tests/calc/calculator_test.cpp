// The calculator over a free-response problem, driven by keys through the problem loop: the
// result texts, the keys re-routed while it is open, closing with the problem as it was, the
// last result inserted by Alt+P, and the grapher's views and plot texts.
#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc_fixture.h"
#include "expr/formula_context.h"
#include "expr/plot.h"
#include "platform/key_codes.h"

namespace qx::calc {
namespace {

using testing::CalcSetup;
using testing::CalcFixture;
namespace keys = platform::keys;

TEST(ResultText, ValuesInTheFormTheirSizeCallsFor) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.0 / 3.0, "0.666667"},   {1.0 / 3000.0, " 0.000333"}, {1e7, "1.000000e+07"},
        {-5.0, "-5.000000"},       {0.01, " 0.010000"},         {0.0100001, "0.010000"},
        {1e6, "1.000000e+06"},     {999999.5, "999999.500000"}, {0.00001, "1.000000e-05"},
        {0.0, "0.000000e+00"},     {-1e-300, "-1.000000e-300"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_value(c.value), c.text) << c.value;
}

TEST(ResultText, FormulasAndTheirMessages) {
    const struct {
        const char* formula;
        const char* result;
    } cases[] = {
        {"2/3", "0.666667"},          {"1/3000", " 0.000333"},
        {"10\x1e" "7\x1f", "1.000000e+07"},  // 10 to the power 7
        {"1/0", kInvalidOperation},   {"2+", kDoesNotMakeSense},
        {"", kDoesNotMakeSense},      {"X+1", kInvalidOperation},  // no variable has a value
    };
    for (const auto& c : cases) {
        expr::FormulaContext context;
        EXPECT_EQ(calculate(context, c.formula), c.result) << c.formula;
    }
}

TEST(Calculator, NotAllowedF9DoesNothing) {
    CalcFixture f(CalcSetup{false, false});
    const platform::ScreenImage before = f.snapshot();
    const int tones = f.tones();
    f.keys({keys::kF9});
    EXPECT_FALSE(f.calculator().is_open());
    EXPECT_EQ(f.session().loop_state(), shell::LoopState::editing);
    EXPECT_EQ(f.tones(), tones);
    EXPECT_EQ(f.snapshot(), before);
}

TEST(Calculator, OpensOverTheProblemAndEvaluatesOnEnter) {
    CalcFixture f;
    f.keys({keys::kF9});
    ASSERT_TRUE(f.calculator().is_open());
    EXPECT_EQ(f.session().loop_state(), shell::LoopState::calculator);
    EXPECT_EQ(f.screen().status_text(), kCalculatorStatus);
    f.type("2/3");
    EXPECT_EQ(f.calculator().input(), "2/3");
    f.keys({keys::kEnter});
    EXPECT_EQ(f.calculator().result(), "0.666667");
    EXPECT_EQ(f.calculator().input(), "2/3");
    EXPECT_TRUE(f.plots.empty());
    // The answer under the window was not touched.
    EXPECT_EQ(f.response(), "\x80x =");
}

TEST(Calculator, ClosingPutsTheProblemBackAsItWas) {
    for (const int close_key : {keys::kF9, keys::kF10}) {
        CalcFixture f;
        f.type("12");
        const platform::ScreenImage before = f.snapshot();
        const std::string status = f.screen().status_text();
        const int cursor = f.session().editor().cursor();
        f.keys({keys::kF9});
        f.type("1+1");
        f.keys({keys::kEnter, close_key});
        EXPECT_FALSE(f.calculator().is_open());
        EXPECT_EQ(f.session().loop_state(), shell::LoopState::editing);
        EXPECT_EQ(f.screen().status_text(), status);
        EXPECT_EQ(f.session().editor().cursor(), cursor);
        EXPECT_EQ(f.snapshot(), before);
        // The editor works on the answer again, with its own keys.
        f.type("3");
        EXPECT_EQ(f.response(), "123\x80x =");
        EXPECT_EQ(f.calculator().input(), "1+1");
    }
}

TEST(Calculator, OpensOverChoiceProblemsToo) {
    const struct {
        char type;
        shell::LoopState state;
    } cases[] = {{'M', shell::LoopState::multiple_choice}, {'S', shell::LoopState::selective_choice}};
    for (const auto& c : cases) {
        CalcFixture f(CalcSetup{true, true, c.type});
        ASSERT_EQ(f.session().loop_state(), c.state) << c.type;
        const platform::ScreenImage before = f.snapshot();
        f.keys({keys::kF9});
        EXPECT_EQ(f.session().loop_state(), shell::LoopState::calculator) << c.type;
        f.type("3*4");
        f.keys({keys::kEnter});
        EXPECT_EQ(f.calculator().result(), "12.000000");
        f.keys({keys::kF9});
        EXPECT_EQ(f.session().loop_state(), c.state) << c.type;
        EXPECT_EQ(f.snapshot(), before) << c.type;
    }
}

TEST(Calculator, FunctionKeysOnlySignalWhileOpen) {
    CalcFixture f;
    f.keys({keys::kF9});
    for (const int key : {keys::kF1, keys::kF2, keys::kPgUp, keys::kPgDn, keys::kCtrlEnd}) {
        const int tones = f.tones();
        f.keys({key});
        EXPECT_EQ(f.tones(), tones + 3) << key;  // the alert signal is three tones
        EXPECT_TRUE(f.calculator().is_open()) << key;
        EXPECT_EQ(f.session().loop_state(), shell::LoopState::calculator) << key;
    }
    EXPECT_EQ(f.session().state().header().tries(1), 0);  // Ctrl+End graded nothing
    f.keys({keys::kF9});
    // The loop's own keys are back: PgDn on the only problem shows it again.
    f.keys({keys::kPgDn});
    EXPECT_EQ(f.session().loop_state(), shell::LoopState::editing);
    EXPECT_EQ(f.tones(), 15);
}

TEST(Calculator, ALongInputWrapsInsideTheWindow) {
    CalcFixture f;
    f.keys({keys::kF9});
    f.type("1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20");
    EXPECT_GT(f.session().editor().cursor_row(), 13);  // on the input's next line
    EXPECT_LE(f.session().editor().cursor_column(), 43);
    f.keys({keys::kEnter});
    EXPECT_EQ(f.calculator().result(), "210.000000");
    f.keys({keys::kF9});
    // The answer's own typing is back.
    f.keys({keys::kDown, keys::kEnd});
    f.type("12");
    EXPECT_EQ(f.response(), "\x80x =12");
}

TEST(Calculator, EscClearsTheInput) {
    CalcFixture f;
    f.keys({keys::kF9});
    f.type("7*6");
    f.keys({keys::kEsc});
    EXPECT_EQ(f.calculator().input(), "");
    EXPECT_EQ(f.session().editor().cursor(), 0);
    EXPECT_EQ(f.session().editor().cursor_row(), 13);
    f.type("7*6");
    f.keys({keys::kEnter});
    EXPECT_EQ(f.calculator().result(), "42.000000");
}

TEST(Calculator, AltPInsertsTheLastResultIntoTheAnswer) {
    CalcFixture f;
    f.keys({keys::kF9});
    f.type("1/4");
    f.keys({keys::kEnter, keys::kF9});
    f.keys({keys::kDown, keys::kEnd, keys::kAltP});
    EXPECT_EQ(f.response(), "\x80x =0.250000");
}

TEST(Calculator, TheInputIsKeptForTheNextOpening) {
    CalcFixture f;
    f.keys({keys::kF9});
    f.type("2+");  // as long as the untouched answer: the cursor still goes to its end
    f.keys({keys::kF9, keys::kF9});
    f.type("3");
    EXPECT_EQ(f.calculator().input(), "2+3");
    f.keys({keys::kEnter});
    EXPECT_EQ(f.calculator().result(), "5.000000");
    f.keys({keys::kEnter});
}

TEST(Calculator, WithoutTheGrapherATextInXIsEvaluated) {
    CalcFixture f(CalcSetup{true, false});
    f.keys({keys::kF9});
    f.type("x+1");
    f.keys({keys::kEnter});
    EXPECT_EQ(f.calculator().result(), kInvalidOperation);
    EXPECT_TRUE(f.plots.empty());
}

// Without the grapher the instructions keep to values: their second line, which offers graphs
// otherwise, holds the last instruction and nothing follows it.
TEST(Calculator, WithoutTheGrapherTheInstructionsOfferNoGraph) {
    constexpr int kLinePixels = 18;
    const auto inked_line = [](CalcFixture& f, int line) {
        const platform::ScreenImage s = f.snapshot();
        const graphics::WindowSpec& w = kCalculatorWindow;
        int n = 0;
        for (int y = w.y1 + (line - 1) * kLinePixels + 2; y < w.y1 + line * kLinePixels + 2; ++y)
            for (int x = w.x1 + 4; x < w.x2 - 4; ++x) n += s[static_cast<std::size_t>(y * platform::kScreenWidth + x)] != 15;
        return n;
    };
    CalcFixture with(CalcSetup{true, true});
    CalcFixture without(CalcSetup{true, false});
    with.keys({keys::kF9});
    without.keys({keys::kF9});
    EXPECT_GT(inked_line(with, 3), 0);
    EXPECT_EQ(inked_line(without, 2), inked_line(with, 3));  // "Esc to clear,  F9 to exit."
    EXPECT_EQ(inked_line(without, 3), 0);
}

// A list to graph that is not a list of formulas gets the calculator's message, not an empty
// view.
TEST(Calculator, AGraphTextThatDoesNotParseIsAnswered) {
    for (const std::string& input : std::vector<std::string>{"x+", "x,", "(x", "x,2x)", "x*,x", std::string(100, 'x')}) {
        CalcFixture f;
        f.keys({keys::kF9});
        f.type(input);
        f.keys({keys::kEnter});
        EXPECT_EQ(f.calculator().result(), kDoesNotMakeSense) << input;
        EXPECT_TRUE(f.plots.empty()) << input;
        EXPECT_TRUE(f.calculator().is_open());
    }
    CalcFixture f(CalcSetup{}, "Esc");
    f.keys({keys::kF9});
    f.type(std::string(99, 'x') + ",2x");
    f.keys({keys::kEnter});
    EXPECT_EQ(f.plots.size(), 1u);
}

TEST(Calculator, UpperCaseXIsNotGraphed) {
    CalcFixture f;
    f.keys({keys::kF9});
    f.type("X+1");
    f.keys({keys::kEnter});
    EXPECT_EQ(f.calculator().result(), kInvalidOperation);
    EXPECT_TRUE(f.plots.empty());
}

TEST(GraphView, StartViewOfTheCalculatorWindow) {
    graphics::Window window;
    window.x1 = kCalculatorWindow.x1;
    window.y1 = kCalculatorWindow.y1;
    window.x2 = kCalculatorWindow.x2;
    window.y2 = kCalculatorWindow.y2;
    const GraphView view = GraphView::of_window(window);
    EXPECT_EQ(view.width, 1200);
    EXPECT_EQ(view.height, 583);
    EXPECT_EQ(view.half_width(), 600);
    EXPECT_EQ(view.scale(), 64);
    EXPECT_DOUBLE_EQ(view.left(), -4.6875);
    EXPECT_DOUBLE_EQ(view.right(), 4.6875);
    EXPECT_DOUBLE_EQ(view.top(), 291.5 / 64);
    EXPECT_DOUBLE_EQ(view.bottom(), -291.5 / 64);
}

GraphView start_view() {
    GraphView view;
    view.width = 1200;
    view.height = 583;
    return view;
}

TEST(GraphView, KeysMoveAndZoom) {
    const struct {
        std::vector<int> keys;
        int cx, cy, zoom;
    } cases[] = {
        {{keys::kRight}, 64, 0, 6},
        {{keys::kLeft, keys::kUp}, -64, -64, 6},
        {{keys::kDown, 'i'}, 0, 128, 7},
        {{keys::kRight, 'I', 'O'}, 64, 0, 6},
        {{keys::kLeft, 'o'}, -32, 0, 5},
        {{'i', 'i', 'i', 'i', 'i', 'i', 'i', 'i'}, 0, 0, 14},
        {{'o', 'o', 'o', 'o', 'o', 'o', 'o'}, 0, 0, 0},
        {{keys::kLeft, 'O', 'O', 'O', 'O', 'O', 'O', 'O', 'O'}, -1, 0, 0},  // -64 shifted six times
    };
    for (const auto& c : cases) {
        GraphView view = start_view();
        bool refused = false;
        for (const int key : c.keys) EXPECT_TRUE(view.apply_key(key, refused));
        EXPECT_EQ(view.cx, c.cx);
        EXPECT_EQ(view.cy, c.cy);
        EXPECT_EQ(view.zoom, c.zoom);
    }
    GraphView view = start_view();
    bool refused = false;
    EXPECT_TRUE(view.apply_key(keys::kRight, refused));
    EXPECT_DOUBLE_EQ(view.left(), -236.0 / 64);  // -3.688
    // Up moves the view up over the graph: the origin is drawn lower, the edges read higher.
    EXPECT_TRUE(view.apply_key(keys::kUp, refused));
    EXPECT_DOUBLE_EQ(view.top(), 355.5 / 64);      // 5.555
    EXPECT_DOUBLE_EQ(view.bottom(), -227.5 / 64);  // -3.555
    for (const int other : {keys::kEsc, keys::kEnter, keys::kF9, int{'x'}, keys::kPgDn}) {
        EXPECT_FALSE(view.apply_key(other, refused)) << other;
    }
}

TEST(GraphView, OffsetsStayWithinSixteenBits) {
    GraphView view = start_view();
    bool refused = false;
    view.cx = 31990;
    EXPECT_TRUE(view.apply_key(keys::kRight, refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(view.cx, 31990);
    view.cx = 16001;
    EXPECT_TRUE(view.apply_key('i', refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(view.cx, 16001);
    EXPECT_EQ(view.zoom, 6);
    view.cx = 16000;
    EXPECT_TRUE(view.apply_key('i', refused));
    EXPECT_FALSE(refused);
    EXPECT_EQ(view.cx, 32000);
}

TEST(GraphView, PlotTexts) {
    GraphView moved = start_view();
    moved.cx = 64;
    moved.cy = -64;
    moved.zoom = 7;
    const struct {
        GraphView view;
        const char* expressions;
        const char* text;
    } cases[] = {
        {start_view(), "x", "600,583,600,0;A,300,291,64;G,x,-4.687500,4.687500;"},
        {moved, "x", "600,583,600,0;A,236,227,128;G,x,-1.843750,2.843750;"},
        {start_view(), "x,2x",
         "600,583,600,0;A,300,291,64;G,x,-4.687500,4.687500;B,2;G,2x,-4.687500,4.687500;"},
        {start_view(), "a,b,c,d,e",
         "600,583,600,0;A,300,291,64;G,a,-4.687500,4.687500;B,2;G,b,-4.687500,4.687500;B,3;"
         "G,c,-4.687500,4.687500;B,4;G,d,-4.687500,4.687500;B,2;G,e,-4.687500,4.687500;"},
        {start_view(), "x,", "600,583,600,0;A,300,291,64;G,x,-4.687500,4.687500;B,2;G,,-4.687500,4.687500;"},
    };
    for (const auto& c : cases) EXPECT_EQ(graph_plot_text(c.view, c.expressions), c.text) << c.expressions;
}

TEST(GraphView, ALongListIsBuiltWhole) {
    std::string list;
    for (int i = 0; i < 499; ++i) list += "x,";
    list += "x";
    const std::string text = graph_plot_text(start_view(), list);
    std::size_t graphs = 0;
    for (std::size_t at = text.find("G,x,"); at != std::string::npos; at = text.find("G,x,", at + 1)) ++graphs;
    EXPECT_EQ(graphs, 500u);
}

TEST(Grapher, EnterOnATextInXShowsTheViewsUntilAnotherKey) {
    CalcFixture f(CalcSetup{}, "\"I\" Right Esc");
    f.keys({keys::kF9});
    f.type("x");
    f.keys({keys::kCtrlE});
    f.type("2");
    ASSERT_EQ(f.calculator().input(), "x\x1e" "2\x1f");
    f.keys({keys::kEnter});
    ASSERT_EQ(f.plots.size(), 3u);
    EXPECT_EQ(f.plots[0].text, "600,583,600,0;A,300,291,64;G,x\x1e" "2\x1f,-4.687500,4.687500;");
    EXPECT_EQ(f.plots[1].text, "600,583,600,0;A,300,291,128;G,x\x1e" "2\x1f,-2.343750,2.343750;");
    EXPECT_EQ(f.plots[2].text, "600,583,600,0;A,236,291,128;G,x\x1e" "2\x1f,-1.843750,2.843750;");
    for (const auto& plot : f.plots) {
        EXPECT_EQ(plot.line, 1);
        EXPECT_EQ(plot.step, 5);
    }
    // Back in the calculator, with the input as it was and the editor still on it.
    EXPECT_TRUE(f.calculator().is_open());
    EXPECT_EQ(f.session().loop_state(), shell::LoopState::calculator);
    EXPECT_EQ(f.screen().status_text(), kCalculatorStatus);
    EXPECT_EQ(f.calculator().input(), "x\x1e" "2\x1f");
    EXPECT_EQ(f.session().editor().cursor(), 3);  // still inside the exponent
    f.keys({keys::kF9});
    EXPECT_EQ(f.session().loop_state(), shell::LoopState::editing);
}

TEST(Grapher, TheValueRangeIsDrawnBesideTheGraph) {
    CalcFixture f(CalcSetup{}, "Esc");
    f.keys({keys::kF9});
    f.type("x");
    const platform::ScreenImage calculator = f.snapshot();
    platform::ScreenImage during{};
    f.session().calculator().set_plot_runner([&](std::string&, int, int) { during = f.snapshot(); });
    f.keys({keys::kEnter});
    // The left half of the window holds the instructions and the range, the right half is
    // left to the graph: nothing was drawn there but the background.
    const auto inked = [](const platform::ScreenImage& s, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += s[static_cast<std::size_t>(y * platform::kScreenWidth + x)] != 15;
        return n;
    };
    const int rows14to20 = inked(during, 240, 220 + 13 * 9, 240 + 190, 220 + 20 * 9 - 1);
    EXPECT_GT(rows14to20, 0);
    EXPECT_EQ(inked(during, 240 + 200, 220, 623, 429), 0);
    EXPECT_NE(during, calculator);
}

// The grapher's text as the plot command language reads it: the axes cross at the middle of
// the right half, and the graph of x passes through the world point (1, 1).
TEST(Grapher, ThePlotLanguageDrawsTheViewInTheRightHalf) {
    CalcFixture f(CalcSetup{}, "Esc");
    f.keys({keys::kF9});
    f.type("x");
    platform::ScreenImage during{};
    expr::FormulaContext formulas;
    f.calculator().set_plot_runner([&](std::string& text, int line, int step) {
        const graphics::WindowSpec& w = kCalculatorWindow;
        const expr::PlotSurface surface{&f.screen().windows().vga(),
                                        [&w] { return expr::PlotWindow{w.x1, w.y1, w.x2, w.y2, w.background}; },
                                        {}};
        expr::run_plot_commands(surface, formulas, text, line, step);
        during = f.snapshot();
    });
    f.keys({keys::kEnter});
    const auto at = [&](int x, int y) { return during[static_cast<std::size_t>(y * platform::kScreenWidth + x)]; };
    // Box (300, 291) of a box at 600 across: pixel column 900 * 8 / 25, row (583 - 291) * 9 / 25.
    const int origin_x = kCalculatorWindow.x1 + 288, origin_y = kCalculatorWindow.y1 + 105;
    EXPECT_EQ(at(origin_x, origin_y), 0);
    EXPECT_EQ(at(origin_x + 40, origin_y), 0);  // on the x axis
    EXPECT_EQ(at(origin_x, origin_y - 40), 0);  // on the y axis
    // World (1, 1) is box (364, 355): pixel column 964 * 8 / 25, row (583 - 355) * 9 / 25.
    int near = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near += at(kCalculatorWindow.x1 + 308 + dx, kCalculatorWindow.y1 + 82 + dy) == 0;
    EXPECT_GT(near, 0);
    // Nothing of the plot lies in the left half, where the range is written: the axis row is
    // white left of the box.
    EXPECT_EQ(at(kCalculatorWindow.x1 + 150, origin_y), 15);
}

// The line y = 4x, drawn in light red after a graph of 0, meets the top and bottom edges of
// the plot box where x is a quarter of the labelled top and bottom, after any pan and zoom.
TEST(Grapher, TheLabelledRangeIsWhereTheGraphMeetsTheEdges) {
    const graphics::WindowSpec& w = kCalculatorWindow;
    constexpr int kLightRed = 12;
    const std::vector<std::string> scripts = {"Up Esc", "Down Esc", "\"I\" Esc", "\"O\" Esc", "Up Up \"I\" Esc",
                                              "Down Down Down \"O\" Esc", "Left Up \"O\" \"O\" Down Esc"};
    for (const std::string& script : scripts) {
        CalcFixture f(CalcSetup{}, script);
        f.keys({keys::kF9});
        f.type("0,4x");
        platform::ScreenImage drawn{};
        expr::FormulaContext formulas;
        f.calculator().set_plot_runner([&](std::string& text, int line, int step) {
            const expr::PlotSurface surface{&f.screen().windows().vga(),
                                            [&w] { return expr::PlotWindow{w.x1, w.y1, w.x2, w.y2, w.background}; },
                                            {}};
            expr::run_plot_commands(surface, formulas, text, line, step);
            drawn = f.snapshot();
        });
        f.keys({keys::kEnter});
        const GraphView& view = f.calculator().last_view();
        // The box's pixel rows and the pixel column of a world x, as the plot language places them.
        const int box_x = view.width - view.half_width();
        const int origin_x = view.half_width() / 2 - view.cx;
        const int top_row = w.y1, bottom_row = w.y1 + view.height * 9 / 25 - 1;
        const auto column_of = [&](double x) { return w.x1 + (box_x + origin_x + x * view.scale()) * 8 / 25; };
        // The mean column of the light red pixels in a row of the box.
        const auto red_column = [&](int row) {
            double sum = 0;
            int count = 0;
            for (int x = w.x1 + box_x * 8 / 25; x <= w.x2; ++x) {
                if (drawn[static_cast<std::size_t>(row * platform::kScreenWidth + x)] == kLightRed) {
                    sum += x;
                    ++count;
                }
            }
            return count > 0 ? sum / count : -1000.0;
        };
        EXPECT_NEAR(red_column(top_row), column_of(view.top() / 4), 2.0) << script << ", top " << view.top();
        EXPECT_NEAR(red_column(bottom_row), column_of(view.bottom() / 4), 2.0) << script << ", bottom " << view.bottom();
    }
}

// After pans and zooms combined, the four labels alone place the graph: the line y = 4x meets
// the top edge, the middle row and the bottom edge at x a quarter of the labelled value there,
// each column found from the left and right labels across the box's pixels.
TEST(Grapher, TheFourLabelsPlaceTheGraphAfterMovesCombined) {
    const graphics::WindowSpec& w = kCalculatorWindow;
    constexpr int kLightRed = 12;
    const std::vector<std::string> scripts = {
        "Right Right \"I\" Up \"O\" Down Left \"I\" \"I\" Esc",
        "\"I\" \"I\" \"I\" Up Up Right \"O\" Esc",
        "Left Down \"I\" Down \"I\" Right Right Esc",
        "\"O\" Up \"I\" Up \"I\" Left \"O\" Esc",
    };
    for (const std::string& script : scripts) {
        CalcFixture f(CalcSetup{}, script);
        f.keys({keys::kF9});
        f.type("0,4x");
        platform::ScreenImage drawn{};
        expr::FormulaContext formulas;
        f.calculator().set_plot_runner([&](std::string& text, int line, int step) {
            const expr::PlotSurface surface{&f.screen().windows().vga(),
                                            [&w] { return expr::PlotWindow{w.x1, w.y1, w.x2, w.y2, w.background}; },
                                            {}};
            expr::run_plot_commands(surface, formulas, text, line, step);
            drawn = f.snapshot();
        });
        f.keys({keys::kEnter});
        const GraphView& view = f.calculator().last_view();
        const double left_px = w.x1 + (view.width - view.half_width()) * 8 / 25.0;
        const double width_px = view.half_width() * 8 / 25.0;
        const double top_px = w.y1;
        const double height_px = view.height * 9 / 25.0;
        const auto column_of = [&](double x) { return left_px + (x - view.left()) / (view.right() - view.left()) * width_px; };
        const auto row_of = [&](double y) { return top_px + (view.top() - y) / (view.top() - view.bottom()) * height_px; };
        const auto red_column = [&](int row) {
            double sum = 0;
            int count = 0;
            for (int x = static_cast<int>(left_px); x <= w.x2; ++x) {
                if (drawn[static_cast<std::size_t>(row * platform::kScreenWidth + x)] == kLightRed) {
                    sum += x;
                    ++count;
                }
            }
            return count > 0 ? sum / count : -1000.0;
        };
        const std::string where = script + ": " + std::to_string(view.left()) + ".." + std::to_string(view.right()) +
                                  " by " + std::to_string(view.bottom()) + ".." + std::to_string(view.top());
        // Only crossings inside the box are drawn; every script crosses inside at least twice.
        const auto inside_box = [&](double x) { return column_of(x) > left_px + 3 && column_of(x) < left_px + width_px - 3; };
        int crossings = 0;
        if (inside_box(view.top() / 4)) {
            ++crossings;
            EXPECT_NEAR(red_column(static_cast<int>(top_px)), column_of(view.top() / 4), 2.5) << where;
        }
        if (inside_box(view.bottom() / 4)) {
            ++crossings;
            EXPECT_NEAR(red_column(static_cast<int>(top_px + height_px) - 1), column_of(view.bottom() / 4), 2.5) << where;
        }
        const double middle = (view.top() + view.bottom()) / 2;
        if (inside_box(middle / 4)) {
            ++crossings;
            EXPECT_NEAR(red_column(static_cast<int>(row_of(middle))), column_of(middle / 4), 2.5) << where;
        }
        EXPECT_GE(crossings, 2) << where;
    }
}

}  // namespace
}  // namespace qx::calc
