// The grapher's view: its size, offsets and zoom, what the keys do to them, and the plot
// command text that draws the graphs of one view.
#include <cstdio>

#include "calc/calc.h"
#include "expr/expr.h"
#include "expr/plot.h"
#include "platform/key_codes.h"

namespace qx::calc {

namespace {

namespace keys = platform::keys;

// Truncating division by the cell size, as the sizes are defined.
std::int16_t in_units(int pixels, int cell) { return static_cast<std::int16_t>(pixels * 25 / cell); }

bool within_limit(int offset) { return offset >= -GraphView::kOffsetLimit && offset <= GraphView::kOffsetLimit; }

std::string printed(const char* format, double a, double b) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

GraphView GraphView::of_window(const graphics::Window& window) {
    GraphView view;
    view.width = in_units(window.width(), graphics::kColumnWidth);
    view.height = in_units(window.height(), graphics::kLineHeight);
    return view;
}

bool GraphView::apply_key(int key, bool& refused) {
    refused = false;
    int x = cx, y = cy, n = zoom;
    switch (key) {
        case keys::kLeft: x -= kPanStep; break;
        case keys::kRight: x += kPanStep; break;
        case keys::kUp: y -= kPanStep; break;
        case keys::kDown: y += kPanStep; break;
        case 'I':
        case 'i':
            // Doubling both offsets keeps the point at the centre of the view where it was.
            if (n < kMaxZoom) {
                ++n;
                x *= 2;
                y *= 2;
            }
            break;
        case 'O':
        case 'o':
            if (n > 0) {
                --n;
                x >>= 1;  // an arithmetic shift: -1 stays -1
                y >>= 1;
            }
            break;
        default: return false;
    }
    // Beyond the limit the plot origin would no longer fit in 16 bits: the key is refused
    // rather than let the view jump to the other side.
    if (!within_limit(x) || !within_limit(y)) {
        refused = true;
        return true;
    }
    cx = static_cast<std::int16_t>(x);
    cy = static_cast<std::int16_t>(y);
    zoom = static_cast<std::int16_t>(n);
    return true;
}

bool graphs_make_sense(expr::FormulaContext& context, std::string_view expressions) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = expressions.find(',', start);
        const std::string_view one =
            expressions.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (one.size() > expr::kMaxGraphFormula) return false;
        expr::parse_formula(context, one);
        if (context.syntax_error) return false;
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

std::string graph_plot_text(const GraphView& view, std::string_view expressions) {
    const int f = view.half_width();
    char header[96];
    std::snprintf(header, sizeof header, "%d,%d,%d,0;A,%d,%d,%d;", f, static_cast<int>(view.height),
                  view.width - f, f / 2 - view.cx, view.height / 2 + view.cy, view.scale());
    // Built to whatever length the list needs: the input can hold a text of the longest length,
    // and each expression adds its bounds and a colour change.
    std::string text(header);
    const std::string bounds = printed(",%f,%f;", view.left(), view.right());
    int colour = 2;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = expressions.find(',', start);
        const std::string_view one =
            expressions.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        text += "G,";
        text += one;
        text += bounds;
        if (comma == std::string_view::npos) break;
        text += "B," + std::to_string(colour) + ";";
        colour = (colour - 1) % 3 + 2;
        start = comma + 1;
    }
    return text;
}

}  // namespace qx::calc
