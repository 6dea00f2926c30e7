// Graphs of formulas in the plot command language: y = f(x) sampled across the box, with dots
// or open circles at its ends, and polar graphs r = f(x) sampled by angle.
#include <algorithm>
#include <cmath>

#include "expr/expr.h"
#include "expr/plot_run.h"

namespace qx::expr {

namespace {

// Polar graphs advance the angle by this many radians per sample.
constexpr double kPolarStep = 0.035;
// A polar graph stops after this many samples (well over a hundred turns), so that no range
// of angles can keep the program drawing for ever.
constexpr long long kMaxPolarSamples = 20000;
constexpr int kVariableX = 'x' - 'a';

// The filled dot: rows of 3, 5, 5, 5 and 3 pixels centred on the point.
constexpr int kDotHalfWidths[5] = {1, 2, 2, 2, 1};

// A sampled point of a graph in box units, and whether it lies above or below the box.
struct Sample {
    int x = 0;
    int y = 0;
    bool undefined = false;
    bool outside = false;
};

int held(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -double(kBoxLimit), double(kBoxLimit)));
}

}  // namespace

std::optional<double> PlotRun::value_at(ExprNode& tree, double x) {
    formulas_.variables[kVariableX] = x;
    const double value = evaluate_tree(formulas_, tree);
    if (formulas_.undefined || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string_view> PlotRun::graph_formula() {
    const std::optional<std::size_t> end = find(',');
    if (!end) return std::nullopt;
    const std::size_t from = static_cast<std::size_t>(pos_ + 1);
    pos_ = static_cast<long long>(*end);
    return text_.substr(from, *end - from);
}

// Samples every `step` box units from the left bound to the right one; a stroke is drawn
// between neighbouring samples that both have values and are not both outside the box, so a
// graph that leaves the box and returns is not joined across the gap.
bool PlotRun::function_graph() {
    const std::optional<std::string_view> formula = graph_formula();
    if (!formula) return false;
    const GraphBound from = bound(',');
    const GraphBound to = bound(';');
    // A formula longer than its buffer is refused like one that does not parse.
    if (formula->size() > kMaxGraphFormula) return true;
    ExprTree tree = parse_formula(formulas_, *formula);
    if (formulas_.syntax_error || !tree) return true;

    auto sample = [&](int px, double x) {
        Sample s;
        s.x = px;
        const std::optional<double> f = value_at(*tree, x);
        s.undefined = !f;
        const double y = f ? *f * scale_ + origin_y_ : 0.0;
        s.y = held(y);
        s.outside = y < 0 || y > height_;
        return s;
    };
    auto stroke = [&](const Sample& a, const Sample& b) {
        if (a.undefined || b.undefined || (a.outside && b.outside)) return;
        box_line({a.x, a.y}, {b.x, b.y});
    };

    begin_drawing();
    const int px0 = box_x(from.value);
    const int px1 = box_x(to.value);
    Sample previous = sample(px0, from.value);
    for (long long px = static_cast<long long>(px0) + step_; px <= static_cast<long long>(px1) - step_;
         px += step_) {
        const Sample next = sample(static_cast<int>(px), (double(px) - origin_x_) / scale_);
        stroke(previous, next);
        previous = next;
    }
    if (px1 > previous.x) {
        const Sample last = sample(px1, to.value);
        stroke(previous, last);
    }
    // The markers are drawn even where the formula has no value (it counts as 0 there).
    for (const GraphBound* end : {&from, &to}) {
        if (end->marker == 0) continue;
        const double f = value_at(*tree, end->value).value_or(0.0);
        const BoxPoint at = to_box(end->value, f);
        if (end->marker == 'D') filled_dot(at);
        else open_circle(at);
    }
    end_drawing();
    return true;
}

// r = f(x) with x the angle in radians, sampled every 0.035 radians from the smaller bound to
// the larger; strokes join neighbouring samples that both have values.
bool PlotRun::polar_graph() {
    const std::optional<std::string_view> formula = graph_formula();
    if (!formula) return false;
    double from = number(',');
    double to = number(';');
    if (formula->size() > kMaxGraphFormula) return true;
    ExprTree tree = parse_formula(formulas_, *formula);
    if (formulas_.syntax_error || !tree) return true;
    if (to < from) std::swap(from, to);

    auto point = [&](double t) -> std::optional<BoxPoint> {
        const std::optional<double> r = value_at(*tree, t);
        if (!r) return std::nullopt;
        return BoxPoint{held(*r * scale_ * std::cos(t) + origin_x_),
                        held(*r * scale_ * std::sin(t) + origin_y_)};
    };
    auto stroke = [&](const std::optional<BoxPoint>& a, const std::optional<BoxPoint>& b) {
        if (a && b) box_line(*a, *b);
    };

    begin_drawing();
    std::optional<BoxPoint> previous = point(from);
    double last_angle = from;
    // Angles are counted in whole steps from the start so that rounding cannot stall them.
    for (long long k = 1; k <= kMaxPolarSamples; ++k) {
        const double t = from + static_cast<double>(k) * kPolarStep;
        if (t > to - kPolarStep) break;
        const std::optional<BoxPoint> next = point(t);
        stroke(previous, next);
        previous = next;
        last_angle = t;
    }
    if (last_angle < to) stroke(previous, point(to));
    end_drawing();
    return true;
}

void PlotRun::filled_dot(BoxPoint at) {
    const int x = pixel_x(at.x), y = pixel_y(at.y);
    for (int row = 0; row < 5; ++row) {
        const int half = kDotHalfWidths[row];
        for (int dx = -half; dx <= half; ++dx) vga_.set_pixel(x + dx, y - 2 + row);
    }
}

// The outline of a 5-by-5 ellipse whose middle is cleared to the window's background, so a
// graph line through it does not show inside the circle.
void PlotRun::open_circle(BoxPoint at) {
    const int x = pixel_x(at.x), y = pixel_y(at.y);
    vga_.draw_ellipse(platform::Vga::kOutline, x - 2, y - 2, x + 2, y + 2);
    const int colour = vga_.color();
    vga_.set_color(surface_.window ? surface_.window().background : 15);
    vga_.set_pixel(x, y);
    vga_.set_pixel(x - 1, y);
    vga_.set_pixel(x + 1, y);
    vga_.set_pixel(x, y - 1);
    vga_.set_pixel(x, y + 1);
    vga_.set_color(colour);
}

}  // namespace qx::expr
