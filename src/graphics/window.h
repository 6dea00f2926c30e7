// Framed rectangular windows: the record, opening with an optional saved background, selecting,
// clearing and closing. The current window is what text drawing draws into.
#pragma once

#include <memory>
#include <optional>

#include "graphics/graphics.h"
#include "mathtext/work_buffer.h"

namespace qx::graphics {

inline constexpr int kFrameWidth = 8;
inline constexpr int kColumnWidth = 8;
inline constexpr int kLineHeight = 9;

struct Window {
    std::optional<mathtext::WorkBuffer> saved_image;
    int x1 = 0, y1 = 0;  // top-left pixel of the inside
    int x2 = 0, y2 = 0;  // one past the bottom-right pixel of the inside
    int background = 15;
    int text_color = 0;
    int frame_color = 0;

    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
    int lines() const { return height() / kLineHeight; }
};

// A nullable reference to a window, emptied when the window closes.
using WindowHolder = std::unique_ptr<Window>;

struct WindowSpec {
    int x1, y1, x2, y2;
    int background, text_color, frame_color;
};

class WindowSystem {
public:
    explicit WindowSystem(Vga& vga) : vga_(vga) {}

    WindowHolder open_window(const WindowSpec& shape, bool save);
    void select_window(Window& window);
    void clear_window(Window& window);
    void clear_window_right(Window& window);
    void close_window(WindowHolder& holder);

    // The last selected window, or none.
    Window* current() const { return current_; }
    int line_count() const { return line_count_; }
    Vga& vga() { return vga_; }

private:
    Vga& vga_;
    Window* current_ = nullptr;
    int line_count_ = 0;
};

}  // namespace qx::graphics
