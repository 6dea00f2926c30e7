// The grapher: the view loop over the calculator window, reading keys until one that is not
// a move or a zoom, and the drawing of one view with its value range and its graphs.
#include <cstdio>

#include "calc/calc.h"
#include "expr/plot.h"

namespace qx::calc {

namespace {

constexpr int kLabelRight = 38;
constexpr int kInstructionsRow = 3;
constexpr int kTopRow = 14;
constexpr int kEdgesRow = 17;
constexpr int kBottomRow = 20;
constexpr int kPlotLine = 1;
constexpr int kSamplingStep = 5;

}  // namespace

void Calculator::run_graph_view() {
    view_ = GraphView::of_window(window());
    bool redraw = true;
    for (;;) {
        if (redraw) show_graph();
        bool refused = false;
        if (!view_.apply_key(services_.wait_key(), refused)) return;
        if (refused && services_.alert_signal) services_.alert_signal();
        redraw = !refused;
    }
}

void Calculator::show_graph() {
    mathtext::Renderer& renderer = services_.renderer;
    mathtext::MathTextContext& context = renderer.context();
    services_.windows.clear_window(window());

    const auto draw = [&](int row, const std::string& text) {
        context.clear_cells();
        int column = 1;
        renderer.draw_math_text(row, column, text, 1, kLabelRight);
    };
    draw(kInstructionsRow, kGraphInstructions);

    char label[96];
    std::snprintf(label, sizeof label, "        %.3f", view_.top());
    draw(kTopRow, label);
    std::snprintf(label, sizeof label, "%.3f         %.3f", view_.left(), view_.right());
    draw(kEdgesRow, label);
    std::snprintf(label, sizeof label, "       %.3f", view_.bottom());
    draw(kBottomRow, label);

    std::string plot = graph_plot_text(view_, input());
    if (services_.run_plot_commands) {
        services_.run_plot_commands(plot, kPlotLine, kSamplingStep);
    } else {
        draw_plot(plot);
    }
}

// The graphs are drawn by the plot command language in the calculator window, which is the
// selected window; the grapher's texts have no labels, so the surface needs no label painter.
void Calculator::draw_plot(const std::string& plot) {
    const graphics::Window& w = window();
    const expr::PlotSurface surface{&services_.windows.vga(),
                                    [&w] { return expr::PlotWindow{w.x1, w.y1, w.x2, w.y2, w.background}; },
                                    {}};
    expr::run_plot_commands(surface, formulas_, plot, kPlotLine, kSamplingStep);
}

}  // namespace qx::calc
