// The plot command language: reading the header and the fields of each command, the mapping
// from world coordinates through box units to window pixels, and the commands that draw axes,
// lines, shapes, fills and labels. Graphs of formulas are in plot_graphs.cpp.
#include "expr/plot.h"

#include <algorithm>
#include <cmath>

#include "expr/plot_run.h"
#include "platform/decimal_text.h"

namespace qx::expr {

namespace {

// Pixels across and down for 25 box units.
constexpr int kPixelsAcross = 8;
constexpr int kPixelsDown = 9;
// Tick marks reach this many box units to either side of their axis.
constexpr int kTickHalf = 5;
// Flood fills use a half-tone pattern of alternating rows.
constexpr platform::FillMask kHalfTone{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// Standard decimal conversion of the longest readable prefix: leading blanks, a sign, digits
// with an optional point and an optional exponent. Anything unreadable, and a value beyond the
// range of a double, is 0.
double decimal_value(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    bool negative = false;
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) {
        negative = text[start] == '-';
        ++start;
    }
    // The reader would also read "inf" and "nan"; a plot number starts with a digit or a point.
    if (start >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[start])) ||
                                  text[start] == '.'))
        return 0.0;
    double value = 0.0;
    const auto result = platform::read_decimal(text.data() + start, text.data() + text.size(), value);
    if (result.error != std::errc() || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

// A double truncated toward zero and held to the range of box coordinates.
int truncated(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -double(kBoxLimit), double(kBoxLimit)));
}

int colour_of_type(int colour_type) {
    switch (colour_type) {
        case 2: return 12;  // light red
        case 3: return 2;   // green
        case 4: return 9;   // light blue
        case 5: return 4;   // red
        default: return -1;  // none chosen
    }
}

}  // namespace

void run_plot_commands(const PlotSurface& surface, FormulaContext& formulas,
                       std::string_view text, int line, int step) {
    if (surface.vga == nullptr) return;
    PlotRun(surface, formulas, text, line, step).run();
}

PlotRun::PlotRun(const PlotSurface& surface, FormulaContext& formulas, std::string_view text,
                 int line, int step)
    : surface_(surface),
      vga_(*surface.vga),
      formulas_(formulas),
      text_(text),
      // A step of 0 or less would never move along the graph: one box unit is the finest.
      line_(std::clamp(line, -kBoxLimit, kBoxLimit)),
      step_(std::clamp(step, 1, kBoxLimit)) {}

void PlotRun::run() {
    read_header();
    while (pos_ + 2 < static_cast<long long>(text_.size())) {
        if (!command()) break;
    }
    clip_to_window();
}

std::optional<std::size_t> PlotRun::find(char separator) const {
    const std::size_t from = static_cast<std::size_t>(pos_ + 1);
    const std::size_t at = text_.find(separator, from);
    if (at == std::string_view::npos) return std::nullopt;
    return at;
}

double PlotRun::number(char separator) {
    const std::optional<std::size_t> at = find(separator);
    if (!at) return 0.0;
    const std::size_t from = static_cast<std::size_t>(pos_ + 1);
    pos_ = static_cast<long long>(*at);
    return decimal_value(text_.substr(from, *at - from));
}

GraphBound PlotRun::bound(char separator) {
    GraphBound result;
    const std::size_t from = static_cast<std::size_t>(pos_ + 1);
    if (from < text_.size() && (text_[from] == 'D' || text_[from] == 'O') && find(separator)) {
        result.marker = text_[from];
        ++pos_;  // the marker stands where a separator would
    }
    result.value = number(separator);
    return result;
}

void PlotRun::read_header() {
    width_ = truncated(number(','));
    height_ = truncated(number(','));
    left_ = truncated(number(','));
    const int y = truncated(number(';'));
    top_ = static_cast<int>(std::clamp(static_cast<long long>(y) + 25LL * (line_ - 1),
                                       -static_cast<long long>(kBoxLimit),
                                       static_cast<long long>(kBoxLimit)));
    clip_to_box();
    colour_type_ = 0;
}

bool PlotRun::command() {
    const char letter = text_[static_cast<std::size_t>(pos_ + 1)];
    switch (letter) {
        case 'A': case 'I': case 'B': case 'L': case 'R': case 'D': case 'E': case 'F':
        case 'C': case 'G': case 'P':
            pos_ += 2;  // onto the ',' after the letter
            break;
        default:
            ++pos_;  // any other byte is skipped
            return true;
    }
    switch (letter) {
        case 'A': axes(); return true;
        case 'I':
            origin_x_ = truncated(number(','));
            origin_y_ = truncated(number(','));
            scale_ = number(';');
            return true;
        case 'B': colour_type_ = truncated(number(';')); return true;
        case 'L': line_command(); return true;
        case 'R': rectangle(); return true;
        case 'D': dashed_line(); return true;
        case 'E': ellipse(); return true;
        case 'F': fill(); return true;
        case 'C': return label();
        case 'G': return function_graph();
        default: return polar_graph();
    }
}

// Axes through the origin across the whole box, with a tick at every whole world unit from
// the origin out to the box's edges.
void PlotRun::axes() {
    origin_x_ = truncated(number(','));
    origin_y_ = truncated(number(','));
    scale_ = number(';');
    begin_drawing();
    box_line({0, origin_y_}, {width_, origin_y_});
    box_line({origin_x_, 0}, {origin_x_, height_});
    // A scale of 0 or less has no whole units to mark.
    if (scale_ > 0) {
        const double s = scale_;
        auto count = [s](double extent) { return std::clamp(std::trunc(extent / s), 0.0, double(kBoxLimit)); };
        const int left = static_cast<int>(count(origin_x_));
        const int right = static_cast<int>(count(double(width_) - origin_x_));
        const int below = static_cast<int>(count(origin_y_));
        const int above = static_cast<int>(count(double(height_) - origin_y_));
        auto x_tick = [&](double at) {
            const int x = truncated(at);
            box_line({x, origin_y_ - kTickHalf}, {x, origin_y_ + kTickHalf});
        };
        auto y_tick = [&](double at) {
            const int y = truncated(at);
            box_line({origin_x_ - kTickHalf, y}, {origin_x_ + kTickHalf, y});
        };
        for (int i = 1; i <= left; ++i) x_tick(origin_x_ - i * s);
        for (int i = 1; i <= right; ++i) x_tick(origin_x_ + i * s);
        for (int i = 1; i <= below; ++i) y_tick(origin_y_ - i * s);
        for (int i = 1; i <= above; ++i) y_tick(origin_y_ + i * s);
    }
    end_drawing();
}

void PlotRun::line_command() {
    const double x1 = number(','), y1 = number(','), x2 = number(','), y2 = number(';');
    begin_drawing();
    box_line(to_box(x1, y1), to_box(x2, y2));
    end_drawing();
}

void PlotRun::rectangle() {
    const double x1 = number(','), y1 = number(','), x2 = number(','), y2 = number(';');
    const BoxPoint a = to_box(x1, y1), b = to_box(x2, y2);
    begin_drawing();
    box_line(a, {b.x, a.y});
    box_line({b.x, a.y}, b);
    box_line(b, {a.x, b.y});
    box_line({a.x, b.y}, a);
    end_drawing();
}

// The line is cut into 2n + 1 equal parts and every other part is drawn, starting with the
// first; parts shorter than a box unit both ways would vanish, so the line is drawn solid.
void PlotRun::dashed_line() {
    const double x1 = number(','), y1 = number(','), x2 = number(','), y2 = number(',');
    // A negative count is one dash: the whole line.
    const int n = std::max(truncated(number(';')), 0);
    const BoxPoint a = to_box(x1, y1), b = to_box(x2, y2);
    const int parts = 2 * n + 1;
    const double dx = double(b.x - a.x) / parts, dy = double(b.y - a.y) / parts;
    begin_drawing();
    if (std::fabs(dx) < 1.0 && std::fabs(dy) < 1.0) {
        box_line(a, b);
    } else {
        for (int k = 0; k <= n; ++k) {
            const BoxPoint from{truncated(a.x + 2 * k * dx), truncated(a.y + 2 * k * dy)};
            const BoxPoint to{truncated(a.x + (2 * k + 1) * dx), truncated(a.y + (2 * k + 1) * dy)};
            box_line(from, to);
        }
    }
    end_drawing();
}

void PlotRun::ellipse() {
    const double x1 = number(','), y1 = number(','), x2 = number(','), y2 = number(';');
    const BoxPoint a = to_box(x1, y1), b = to_box(x2, y2);
    begin_drawing();
    vga_.draw_ellipse(platform::Vga::kOutline, pixel_x(a.x), pixel_y(a.y), pixel_x(b.x),
                      pixel_y(b.y));
    end_drawing();
}

void PlotRun::fill() {
    const double x = number(','), y = number(';');
    const BoxPoint at = to_box(x, y);
    begin_drawing();
    vga_.set_fill_mask(kHalfTone);
    vga_.flood_fill(pixel_x(at.x), pixel_y(at.y), 0);
    vga_.set_fill_mask(std::nullopt);
    end_drawing();
}

// A label's text runs to the next ';'; without one the run stops. The label's origin is one
// cell width left of its point, so its first column (column 1) starts at the point.
bool PlotRun::label() {
    const double x = number(','), y = number(',');
    const std::optional<std::size_t> end = find(';');
    if (!end) return false;
    const std::size_t from = static_cast<std::size_t>(pos_ + 1);
    const std::string_view text = text_.substr(from, *end - from);
    pos_ = static_cast<long long>(*end);
    const BoxPoint at = to_box(x, y);
    if (surface_.draw_label) {
        begin_drawing();
        surface_.draw_label(pixel_x(static_cast<long long>(at.x) - kBoxUnitsPerCell), pixel_y(at.y),
                            text, colour_type_);
        end_drawing();
        // Drawing text may select the window again; the rest of the plot stays in its box.
        clip_to_box();
    }
    return true;
}

BoxPoint PlotRun::to_box(double x, double y) const { return {box_x(x), box_y(y)}; }
int PlotRun::box_x(double x) const { return truncated(x * scale_ + origin_x_); }
int PlotRun::box_y(double y) const { return truncated(y * scale_ + origin_y_); }

// Box units become pixels with truncating division; the sums are formed wide enough that no
// box coordinate can overflow them.
int PlotRun::pixel_x(long long x) const {
    return static_cast<int>((x + left_) * kPixelsAcross / kBoxUnitsPerCell);
}
int PlotRun::pixel_y(long long y) const {
    const long long box_top = static_cast<long long>(top_) + height_;
    return static_cast<int>((box_top - y) * kPixelsDown / kBoxUnitsPerCell);
}

void PlotRun::box_line(BoxPoint from, BoxPoint to) {
    vga_.move_to(pixel_x(from.x), pixel_y(from.y));
    vga_.line_to(pixel_x(to.x), pixel_y(to.y));
}

void PlotRun::begin_drawing() {
    const int colour = colour_of_type(colour_type_);
    if (colour >= 0) vga_.set_color(colour);
}

void PlotRun::end_drawing() { vga_.set_color(0); }

// The plot box in screen pixels, kept inside the window so a box that reaches past the
// window's edge cannot draw over its frame.
void PlotRun::clip_to_box() {
    const PlotWindow w = surface_.window ? surface_.window() : PlotWindow{};
    const long long x1 = w.x1 + static_cast<long long>(left_) * kPixelsAcross / kBoxUnitsPerCell;
    const long long y1 = w.y1 + static_cast<long long>(top_) * kPixelsDown / kBoxUnitsPerCell;
    const long long x2 =
        w.x1 + (static_cast<long long>(left_) + width_) * kPixelsAcross / kBoxUnitsPerCell;
    const long long y2 =
        w.y1 + (static_cast<long long>(top_) + height_) * kPixelsDown / kBoxUnitsPerCell;
    // A box wholly outside the window shows nothing: a clip region off the screen.
    if (std::max(x1, x2) < w.x1 || std::min(x1, x2) > w.x2 - 1 || std::max(y1, y2) < w.y1 ||
        std::min(y1, y2) > w.y2 - 1) {
        vga_.set_clip_region(-1, -1, -1, -1);
        return;
    }
    auto hold = [](long long v, int low, int high) {
        return static_cast<int>(std::clamp<long long>(v, low, high));
    };
    const int left = hold(std::min(x1, x2), w.x1, w.x2 - 1);
    const int right = hold(std::max(x1, x2), w.x1, w.x2 - 1);
    const int upper = hold(std::min(y1, y2), w.y1, w.y2 - 1);
    const int lower = hold(std::max(y1, y2), w.y1, w.y2 - 1);
    vga_.set_clip_region(left, upper, right, lower);
}

void PlotRun::clip_to_window() {
    const PlotWindow w = surface_.window ? surface_.window() : PlotWindow{};
    vga_.set_clip_region(w.x1, w.y1, w.x2 - 1, w.y2 - 1);
}

}  // namespace qx::expr
