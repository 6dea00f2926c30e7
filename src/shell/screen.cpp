// The problem screen with its boxes and key legend, the status line, and the renderer's view
// of the current window.
#include "shell/screen.h"

#include <memory>
#include <vector>

#include "expr/plot.h"
#include "platform/errors.h"

namespace qx::shell {

namespace {

constexpr int kBlack = 0;
constexpr int kLegendColour = 15;
constexpr int kLegendColumn = 16;
constexpr const char* kLegendKeys = "   F1           F2            F9      F10";
constexpr const char* kLegendNames = "Math Help  Computer Help  Calculator  Quit";

}  // namespace

Screen::Screen(graphics::Platform& platform, mathtext::MathTextContext& text, const ModeFlags& flags,
               LeaveProgram leave)
    : platform_(platform),
      text_(text),
      flags_(flags),
      leave_(std::move(leave)),
      windows_(platform.vga()),
      renderer_(platform.vga(), text, [this] { return current_render_window(); }) {
    renderer_.set_page_prompt([this] { return page_prompt(); });
    renderer_.set_pause_wait([this] { pause_prompt(); });
    // Embedded graphics are drawn by the plot command language; its labels are math text in
    // small mode, drawn into cells of their own so the text around the graphic keeps its
    // layout, line table and mode.
    expr::PlotSurface plot{&platform.vga(), [this] {
        const mathtext::RenderWindow w = current_render_window();
        return expr::PlotWindow{w.x1, w.y1, w.x2, w.y2, w.background};
    }, [this](int x, int y, std::string_view label, int colour_type) {
        const auto kept = std::make_unique<mathtext::MathTextContext>(text_);
        std::vector<mathtext::LayoutCell> cells(mathtext::layout_buffer_cells);
        for (mathtext::LayoutCell& cell : cells) cell.colour = static_cast<std::int16_t>(colour_type);
        {
            const mathtext::ScopedReading whole(renderer_, false, false);
            text_.mode = mathtext::DrawMode::small;
            renderer_.set_label_origin(x, y);
            int row = 1, column = 1;
            renderer_.draw_math_text(row, column, label, cells, 0, 100);
        }
        text_ = *kept;
    }};
    renderer_.set_graphic_painter(expr::PlotPainter(std::move(plot)));
}

// With no window selected, text goes to the whole screen in black on white.
mathtext::RenderWindow Screen::current_render_window() const {
    const graphics::Window* w = windows_.current();
    if (w == nullptr) return mathtext::RenderWindow{};
    return mathtext::RenderWindow{w->x1, w->y1, w->x2, w->y2, w->background, w->text_color};
}

void Screen::leave(int code) {
    if (leave_) leave_(code);
    throw ProgramExit{code};
}

void Screen::open_problem_screen() {
    graphics::Vga& vga = platform_.vga();
    vga.set_background_color(kBlack);
    vga.clear_screen(0);
    problem_number_box_ = windows_.open_window(windows::kProblemNumberBox, false);
    if (flags_.test || flags_.master) timer_box_ = windows_.open_window(windows::kTimerBox, false);
    problem_window_ = windows_.open_window(windows::kProblemWindow, false);
    status_line_ = windows_.open_window(windows::kStatusLine, false);
    vga.set_text_color(kLegendColour);
    vga.set_text_position(1, kLegendColumn);
    vga.output_text(kLegendKeys);
    vga.set_text_position(2, kLegendColumn);
    vga.output_text(kLegendNames);
}

void Screen::close_problem_screen() {
    windows_.close_window(problem_window_);
    windows_.close_window(status_line_);
    windows_.close_window(problem_number_box_);
    windows_.close_window(timer_box_);
}

// Clears `box` and draws `text` in it one character per cell on line 1, then selects the
// window that was current before again.
void Screen::draw_box_text(graphics::WindowHolder& box, std::string_view text) {
    if (!box) return;
    graphics::Window* remembered = windows_.current();
    windows_.select_window(*box);
    windows_.clear_window(*box);
    int column = 1;
    for (const char ch : text) {
        renderer_.draw_cell(1, column++, static_cast<mathtext::Code>(ch), 0);
    }
    if (remembered != nullptr) windows_.select_window(*remembered);
}

void Screen::show_status(std::string_view text) {
    status_text_ = std::string(text);
    draw_box_text(status_line_, status_text_);
}

}  // namespace qx::shell
