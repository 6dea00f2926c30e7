// The plot command language: a short text of numbers and one-letter commands that draws axes,
// lines, shapes, fills, labels and graphs of formulas into a box of the current window. Problem
// texts embed such a text between two 0x7F codes; the grapher builds its own.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "expr/formula_context.h"
#include "platform/vga.h"

namespace qx::expr {

// The current window as the plot sees it: its inside in screen pixels (x2, y2 one past the
// last pixel) and its background colour, which clears the middle of an open circle.
struct PlotWindow {
    int x1 = 0, y1 = 0;
    int x2 = platform::kScreenWidth, y2 = platform::kScreenHeight;
    int background = 15;
};

// Draws a label's math text in the renderer's small mode with its origin at window pixel
// (x, y), every character in colour type `colour_type`, keeping the layout of the text around
// the graphic.
using PlotLabelPainter = std::function<void(int x, int y, std::string_view text, int colour_type)>;

// What a plot draws on. The screen's viewport is the current window while a plot runs, so
// positions given to the Vga are window pixels.
struct PlotSurface {
    platform::Vga* vga = nullptr;
    std::function<PlotWindow()> window;
    PlotLabelPainter draw_label;
};

// Box units are 1/25 of a character cell: 25 across are 8 pixels, 25 down are 9.
inline constexpr int kBoxUnitsPerCell = 25;
// The sampling step of graphs in a problem text, and in the grapher.
inline constexpr int kTextSamplingStep = 3;
inline constexpr int kGrapherSamplingStep = 5;
// A graph's formula is at most this many bytes; a longer one is refused like one that does
// not parse.
inline constexpr std::size_t kMaxGraphFormula = 99;

// Interprets one plot text from its header ("W,H,X,Y;") to its end and draws it at once. `line`
// is the text line that holds the graphic (1 for the first), `step` the sampling step of function
// graphs in box units. Graph formulas are evaluated with the formula variables of `formulas`;
// x keeps the last sampled value. The clip region is the plot box while it runs and the window's
// inside afterwards.
void run_plot_commands(const PlotSurface& surface, FormulaContext& formulas,
                       std::string_view text, int line, int step);

// The renderer's hook for embedded graphics: runs the plot text with formula variables of its
// own.
class PlotPainter {
public:
    explicit PlotPainter(PlotSurface surface) : surface_(std::move(surface)) {}
    void operator()(std::string_view text, int line, int step) {
        run_plot_commands(surface_, formulas_, text, line, step);
    }

private:
    PlotSurface surface_;
    FormulaContext formulas_;
};

}  // namespace qx::expr
