// Lines, pixels, rectangles, ellipses and flood fill. Lines and outlines of rectangles go
// through the write mode; fills use the fill mask and always replace, so that clearing a
// window works whatever write mode is set.
#include <algorithm>
#include <cmath>

#include "platform/vga.h"
#include "platform/vga_state.h"

namespace qx::platform {
namespace {

// A line from (x0, y0) to (x1, y1), both ends included. Step k along the major axis puts the
// minor coordinate at k * minor / major rounded half up, which is the pixel choice of the
// classic incremental algorithm; computing it directly lets a long line skip the steps that
// fall outside the clip region.
void draw_line(VgaState& s, int x0, int y0, int x1, int y1) {
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = std::llabs(static_cast<long long>(y1) - y0);
    const int step_x = x1 >= x0 ? 1 : -1;
    const int step_y = y1 >= y0 ? 1 : -1;
    const bool x_major = dx >= dy;
    const long long major = x_major ? dx : dy;
    const long long minor = x_major ? dy : dx;
    const int start = x_major ? x0 : y0;
    const int step = x_major ? step_x : step_y;
    const int clip_low = x_major ? s.clip.x1 : s.clip.y1;
    const int clip_high = x_major ? s.clip.x2 : s.clip.y2;
    // The steps whose major coordinate lies inside the clip region.
    long long first = 0;
    long long last = major;
    if (step > 0) {
        first = std::max(first, static_cast<long long>(clip_low) - start);
        last = std::min(last, static_cast<long long>(clip_high) - start);
    } else {
        first = std::max(first, static_cast<long long>(start) - clip_high);
        last = std::min(last, static_cast<long long>(start) - clip_low);
    }
    for (long long k = first; k <= last; ++k) {
        const long long offset = major == 0 ? 0 : (2 * k * minor + major) / (2 * major);
        const long long along = start + step * k;
        if (x_major) {
            s.plot_written(static_cast<int>(along), static_cast<int>(y0 + step_y * offset));
        } else {
            s.plot_written(static_cast<int>(x0 + step_x * offset), static_cast<int>(along));
        }
    }
}

void fill_rect(VgaState& s, const Rect& area) {
    const Rect visible = intersect(area, s.clip);
    for (int sy = visible.y1; sy <= visible.y2; ++sy) s.fill_span(sy, visible.x1, visible.x2);
}

// The ellipse inscribed in a box runs through the centres of the box's edge pixels. For each
// row (or column) these give the first pixel inside the curve; the far side mirrors it so the
// shape stays symmetric in the box.
struct EllipseBox {
    Rect box;
    double centre_x;
    double centre_y;
    double radius_x;
    double radius_y;

    explicit EllipseBox(const Rect& r)
        : box(r),
          centre_x((static_cast<double>(r.x1) + r.x2) / 2),
          centre_y((static_cast<double>(r.y1) + r.y2) / 2),
          radius_x((static_cast<double>(r.x2) - r.x1) / 2),
          radius_y((static_cast<double>(r.y2) - r.y1) / 2) {}

    // The leftmost pixel of row sy inside the ellipse.
    int row_start(int sy) const { return near_edge(sy - centre_y, radius_y, centre_x, radius_x); }
    int row_end(int sy) const { return box.x1 + box.x2 - row_start(sy); }
    // The topmost pixel of column sx inside the ellipse.
    int column_start(int sx) const {
        return near_edge(sx - centre_x, radius_x, centre_y, radius_y);
    }
    int column_end(int sx) const { return box.y1 + box.y2 - column_start(sx); }

private:
    static int near_edge(double along, double along_radius, double centre, double radius) {
        const double ratio = along_radius > 0 ? along / along_radius : 0;
        const double half = radius * std::sqrt(std::max(0.0, 1 - ratio * ratio));
        // A box of even size has its centre between two pixels: both are inside.
        return static_cast<int>(std::min(std::floor(centre - half + 0.5), std::floor(centre)));
    }
};

void fill_ellipse(VgaState& s, const Rect& box) {
    const EllipseBox ellipse(box);
    const Rect rows = intersect(box, s.clip);
    for (int sy = rows.y1; sy <= rows.y2; ++sy) {
        s.fill_span(sy, ellipse.row_start(sy), ellipse.row_end(sy));
    }
}

// The outline takes the edge pixels of every row and of every column, so the curve has no
// gaps where it runs steeply or flatly.
void outline_ellipse(VgaState& s, const Rect& box) {
    const EllipseBox ellipse(box);
    const Rect visible = intersect(box, s.clip);
    for (int sy = visible.y1; sy <= visible.y2; ++sy) {
        s.plot_replace(ellipse.row_start(sy), sy, s.color);
        s.plot_replace(ellipse.row_end(sy), sy, s.color);
    }
    for (int sx = visible.x1; sx <= visible.x2; ++sx) {
        s.plot_replace(sx, ellipse.column_start(sx), s.color);
        s.plot_replace(sx, ellipse.column_end(sx), s.color);
    }
}

void outline_rect(VgaState& s, const Rect& r) {
    draw_line(s, r.x1, r.y1, r.x2, r.y1);
    draw_line(s, r.x1, r.y2, r.x2, r.y2);
    draw_line(s, r.x1, r.y1, r.x1, r.y2);
    draw_line(s, r.x2, r.y1, r.x2, r.y2);
}

}  // namespace

void Vga::move_to(int x, int y) {
    state_->x = x;
    state_->y = y;
}

void Vga::line_to(int x, int y) {
    State& s = *state_;
    draw_line(s, s.screen_x(s.x), s.screen_y(s.y), s.screen_x(x), s.screen_y(y));
    s.x = x;
    s.y = y;
}

void Vga::set_pixel(int x, int y) {
    State& s = *state_;
    s.plot_replace(s.screen_x(x), s.screen_y(y), s.color);
}

void Vga::draw_rectangle(int kind, int x1, int y1, int x2, int y2) {
    State& s = *state_;
    const Rect r = normalized_rect(s.screen_x(x1), s.screen_y(y1), s.screen_x(x2), s.screen_y(y2));
    if (kind == kFilled) {
        fill_rect(s, r);
    } else {
        outline_rect(s, r);
    }
}

void Vga::draw_ellipse(int kind, int x1, int y1, int x2, int y2) {
    State& s = *state_;
    const Rect r = normalized_rect(s.screen_x(x1), s.screen_y(y1), s.screen_x(x2), s.screen_y(y2));
    if (kind == kFilled) {
        fill_ellipse(s, r);
    } else {
        outline_ellipse(s, r);
    }
}

void Vga::set_fill_mask(const std::optional<FillMask>& mask) { state_->fill_mask = mask; }

// The region is every pixel inside the clip region that is 4-connected to the start without
// crossing the boundary colour (a diagonal step of a drawn line is therefore no gap). It is
// found first and painted afterwards, so a mask whose clear bits leave pixels unchanged cannot
// make the search revisit or miss pixels. The search runs along rows with an explicit stack.
void Vga::flood_fill(int x, int y, int boundary_color) {
    State& s = *state_;
    const int start_x = s.screen_x(x);
    const int start_y = s.screen_y(y);
    if (!s.clip.contains(start_x, start_y) || s.at(start_x, start_y) == boundary_color) return;

    std::vector<std::uint8_t> inside(s.pixels.size(), 0);
    auto index = [](int sx, int sy) {
        return static_cast<std::size_t>(sy) * kScreenWidth + static_cast<std::size_t>(sx);
    };
    auto open = [&](int sx, int sy) {
        return s.clip.contains(sx, sy) && !inside[index(sx, sy)] && s.at(sx, sy) != boundary_color;
    };
    struct Seed {
        int x;
        int y;
    };
    std::vector<Seed> stack{{start_x, start_y}};
    while (!stack.empty()) {
        const Seed seed = stack.back();
        stack.pop_back();
        if (!open(seed.x, seed.y)) continue;
        int left = seed.x;
        while (open(left - 1, seed.y)) --left;
        int right = seed.x;
        while (open(right + 1, seed.y)) ++right;
        for (int sx = left; sx <= right; ++sx) inside[index(sx, seed.y)] = 1;
        // One seed for each run of open pixels above and below the span.
        for (const int ny : {seed.y - 1, seed.y + 1}) {
            bool in_run = false;
            for (int sx = left; sx <= right; ++sx) {
                const bool is_open = open(sx, ny);
                if (is_open && !in_run) stack.push_back({sx, ny});
                in_run = is_open;
            }
        }
    }
    for (int sy = s.clip.y1; sy <= s.clip.y2; ++sy) {
        for (int sx = s.clip.x1; sx <= s.clip.x2; ++sx) {
            if (inside[index(sx, sy)]) s.plot_masked(sx, sy);
        }
    }
}

}  // namespace qx::platform
