// Opening, selecting, clearing and closing framed windows.
#include "graphics/window.h"

#include "platform/errors.h"

namespace qx::graphics {

namespace {

constexpr FillMask kCheckerboard = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

void fill(Vga& vga, int color, int x1, int y1, int x2, int y2) {
    vga.set_color(color);
    vga.draw_rectangle(Vga::kFilled, x1, y1, x2, y2);
}

void draw_frame(Vga& vga, const Window& w) {
    vga.set_fill_mask(std::nullopt);
    fill(vga, w.background, w.x1 - 8, w.y1 - 8, w.x2 + 7, w.y2 + 7);
    vga.set_fill_mask(kCheckerboard);
    fill(vga, w.frame_color, w.x1 - 7, w.y1 - 7, w.x2 + 6, w.y1 - 1);
    fill(vga, w.frame_color, w.x1 - 7, w.y2, w.x2 + 6, w.y2 + 6);
    fill(vga, w.frame_color, w.x1 - 7, w.y1, w.x1 - 1, w.y2);
    fill(vga, w.frame_color, w.x2, w.y1, w.x2 + 6, w.y2);
    vga.set_fill_mask(std::nullopt);
    vga.set_color(w.frame_color);
    vga.draw_rectangle(Vga::kOutline, w.x1 - 8, w.y1 - 8, w.x2 + 7, w.y2 + 7);
    vga.draw_rectangle(Vga::kOutline, w.x1 - 1, w.y1 - 1, w.x2, w.y2);
}

}  // namespace

WindowHolder WindowSystem::open_window(const WindowSpec& shape, bool save) {
    vga_.set_viewport(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    WindowHolder window = mathtext::with_checked_allocation([] { return std::make_unique<Window>(); });
    if (save) {
        const int left = shape.x1 - kFrameWidth, top = shape.y1 - kFrameWidth;
        const int right = shape.x2 + kFrameWidth - 1, bottom = shape.y2 + kFrameWidth - 1;
        try {
            window->saved_image.emplace(vga_.image_size(left, top, right, bottom));
        } catch (const std::bad_alloc&) {
            throw FatalError("Insufficient memory for window.");
        }
        vga_.get_image(left, top, right, bottom, *window->saved_image);
    }
    window->x1 = shape.x1;
    window->y1 = shape.y1;
    window->x2 = shape.x2;
    window->y2 = shape.y2;
    window->background = shape.background;
    window->text_color = shape.text_color;
    window->frame_color = shape.frame_color;
    draw_frame(vga_, *window);
    return window;
}

void WindowSystem::select_window(Window& window) {
    vga_.set_viewport(window.x1, window.y1, window.x2 - 1, window.y2 - 1);
    vga_.set_color(window.text_color);
    vga_.set_write_mode(Vga::kWriteAnd);
    current_ = &window;
    line_count_ = window.lines();
}

void WindowSystem::clear_window(Window& window) {
    vga_.set_viewport(window.x1, window.y1, window.x2 - 1, window.y2 - 1);
    vga_.set_fill_mask(std::nullopt);
    fill(vga_, window.background, 0, 0, window.width() - 1, window.height() - 1);
    vga_.set_color(window.text_color);
}

void WindowSystem::clear_window_right(Window& window) {
    vga_.set_fill_mask(std::nullopt);
    fill(vga_, window.background, 312, 0, window.width() - 1, window.height() - 1);
    vga_.set_color(window.text_color);
}

void WindowSystem::close_window(WindowHolder& holder) {
    if (!holder) return;
    if (holder->saved_image) {
        vga_.set_viewport(0, 0, kScreenWidth - 1, kScreenHeight - 1);
        vga_.put_image(holder->x1 - kFrameWidth, holder->y1 - kFrameWidth, *holder->saved_image,
                       Vga::kPutCopy);
    }
    if (current_ == holder.get()) current_ = nullptr;
    holder.reset();
}

}  // namespace qx::graphics
