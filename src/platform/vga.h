// The graphics library of the system: a 640x480 16-colour screen with registered bitmap fonts,
// drawing primitives, viewports, saved screen rectangles and character-cell text, plus the
// emulated 80x25 text screen that is the start mode. Everything draws into memory; a display
// backend shows the result.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::platform {

class EventLog;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// The 16 palette entries as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Pixels of the screen as palette indices, row by row.
using ScreenImage = std::vector<std::uint8_t>;

using FillMask = std::array<std::uint8_t, 8>;

class Vga {
public:
    explicit Vga(EventLog& events);
    ~Vga();
    Vga(const Vga&) = delete;
    Vga& operator=(const Vga&) = delete;

    // 18 enters 640x480x16 graphics and returns a non-zero result; -1 restores the text screen.
    int set_video_mode(int mode);
    int video_mode() const;  // 18 or -1
    // Loads every font of a font file; they become selectable by name ("n1", "n2").
    void register_fonts(const std::string& path);
    void select_font(std::string_view options);
    // Draws in the selected font, colour and write mode with the glyph's top-left corner at the
    // current position, which then moves right by the glyph widths.
    void draw_font_text(std::string_view text);

    void move_to(int x, int y);
    void line_to(int x, int y);
    void set_pixel(int x, int y);
    int get_pixel(int x, int y) const;  // viewport coordinates; -1 outside the screen
    static constexpr int kOutline = 2;
    static constexpr int kFilled = 3;
    void draw_rectangle(int kind, int x1, int y1, int x2, int y2);
    void draw_ellipse(int kind, int x1, int y1, int x2, int y2);
    void set_fill_mask(const std::optional<FillMask>& mask);
    void flood_fill(int x, int y, int boundary_color);
    void set_color(int index);
    int color() const;
    static constexpr int kWriteAnd = 1;
    static constexpr int kWriteReplace = 3;
    void set_write_mode(int mode);
    void set_viewport(int x1, int y1, int x2, int y2);
    void set_clip_region(int x1, int y1, int x2, int y2);
    // Bytes needed to save the rectangle (screen coordinates, corners inclusive).
    std::size_t image_size(int x1, int y1, int x2, int y2) const;
    // Rectangles are in viewport coordinates, like every other drawing position.
    void get_image(int x1, int y1, int x2, int y2, std::vector<std::uint8_t>& buffer) const;
    static constexpr int kPutCopy = 3;
    void put_image(int x, int y, const std::vector<std::uint8_t>& buffer, int action);

    // Character cells, rows and columns from 1, in text mode and in graphics mode.
    void set_text_color(int index);
    void set_background_color(long color);
    void clear_screen(int area);
    void set_text_position(int row, int column);
    void output_text(std::string_view text);

    // The whole screen as 640x480 palette indices; text mode is drawn with 8x16 cells.
    ScreenImage snapshot() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace qx::platform
