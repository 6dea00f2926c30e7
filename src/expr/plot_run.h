// One run of the plot command language: the reader of numbers and fields, the plot box, the
// world-to-box mapping and the colour type, with one member per command.
#pragma once

#include <optional>
#include <string_view>

#include "expr/formula_context.h"
#include "expr/plot.h"

namespace qx::expr {

// Box coordinates are 16-bit whole numbers; anything larger is held at the limit.
inline constexpr int kBoxLimit = 32767;

// A point of the plot box (x from the box's left edge, y up from its bottom edge).
struct BoxPoint {
    int x = 0;
    int y = 0;
};

// A bound of a graph with the marker written before it: 'D' a filled dot, 'O' an open circle.
struct GraphBound {
    double value = 0.0;
    char marker = 0;
};

class PlotRun {
public:
    PlotRun(const PlotSurface& surface, FormulaContext& formulas, std::string_view text, int line,
            int step);
    // Reads the header, then every command until the text ends or a command stops the run.
    void run();

private:
    // The reader. The position stands on the separator that ended the previous item (-1
    // before the header).
    std::optional<std::size_t> find(char separator) const;
    // The text from after the position up to the next `separator`, converted; the position
    // moves onto the separator. Without one, 0 and the position stays.
    double number(char separator);
    // The same, with a 'D' or 'O' marker allowed before the number.
    GraphBound bound(char separator);

    void read_header();
    // Dispatches the command at the position; false ends the run.
    bool command();
    void axes();
    void line_command();
    void rectangle();
    void dashed_line();
    void ellipse();
    void fill();
    bool label();
    bool function_graph();
    bool polar_graph();
    // The formula of a graph command: from after the letter's ',' up to the next ','.
    std::optional<std::string_view> graph_formula();

    // World coordinates to box coordinates through the origin and scale.
    BoxPoint to_box(double x, double y) const;
    int box_x(double x) const;
    int box_y(double y) const;
    // Box coordinates to window pixels.
    int pixel_x(long long x) const;
    int pixel_y(long long y) const;
    void box_line(BoxPoint from, BoxPoint to);
    // The value of the formula tree at x; nullopt when it has none there.
    std::optional<double> value_at(ExprNode& tree, double x);
    void filled_dot(BoxPoint at);
    void open_circle(BoxPoint at);

    // Every drawing command draws in the colour of the current colour type and then leaves
    // the drawing colour at 0.
    void begin_drawing();
    void end_drawing();
    void clip_to_box();
    void clip_to_window();

    const PlotSurface& surface_;
    platform::Vga& vga_;
    FormulaContext& formulas_;
    std::string_view text_;
    int line_;
    int step_;
    long long pos_ = -1;

    int width_ = 0, height_ = 0, left_ = 0, top_ = 0;  // W, H, X and Y' in box units
    int origin_x_ = 0, origin_y_ = 0;
    double scale_ = 1.0;
    int colour_type_ = 0;
};

}  // namespace qx::expr
