// Drawing math text into the current window: laying a text out, breaking it into lines,
// paging at the bottom of the window, waiting at pause and page codes, and drawing every cell
// with the registered font and the few lines (fraction bars, radical overlines, page rules) the
// font cannot give.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "mathtext/codes.h"
#include "mathtext/layout_context.h"
#include "platform/vga.h"

namespace qx::mathtext {

// The character grid of drawn math text, in pixels of the normal font: a glyph at baseline row
// r and column c has its top left corner at (8 c, 9 (r - 1)) of the window.
inline constexpr int kCellWidth = 8;
inline constexpr int kRowHeight = 9;

struct Drawing;

// The window text is drawn into: its inside in screen pixels (x2, y2 one past the last pixel)
// and its colours. Every position the renderer draws at is relative to (x1, y1).
struct RenderWindow {
    int x1 = 0, y1 = 0;
    int x2 = platform::kScreenWidth, y2 = platform::kScreenHeight;
    int background = 15;
    int text_color = 0;

    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
};

// What the page prompt answers: go on by scrolling, draw again from the top, or stop drawing.
enum class PageChoice { scroll_on = 0, restart = 1, stop = 2 };

// The hooks through which the renderer reaches the screen's owner.
using WindowSource = std::function<RenderWindow()>;
using PagePrompt = std::function<PageChoice()>;
// Waits for the key that lets a paused text go on; the key is the wait's own.
using PauseWait = std::function<void()>;
// Draws the plot command text of an embedded graphic (the codes between its two 0x7F) whose
// line puts it at `row`, sampling every `step` pixels. The plot command language fills it.
using GraphicPainter = std::function<void(std::string_view plot_text, int row, int step)>;

inline constexpr int kGraphicSamplingStep = 3;

class Renderer {
public:
    // `window` tells where the current window is each time something is drawn, so a prompt
    // that draws elsewhere and selects the window again leaves the drawing where it was.
    Renderer(platform::Vga& vga, MathTextContext& context, WindowSource window);

    // Paging is on while help and feedback texts are drawn; a text that would run below the
    // window then stops at the page prompt.
    void set_paging(bool on) { paging_ = on; }
    bool paging() const { return paging_; }
    void set_page_prompt(PagePrompt prompt) { page_prompt_ = std::move(prompt); }
    // Pausing is on while a student reads a text step by step (a problem's texts before its
    // first check, help and feedback): a pause code then waits for a key before the rest is
    // drawn, and a page code waits, clears the window and draws the rest from its top. With
    // pausing off (or no wait installed) both codes are drawn and the text goes on, as a
    // preview or a check shows the whole text.
    void set_pausing(bool on) { pausing_ = on; }
    bool pausing() const { return pausing_; }
    void set_pause_wait(PauseWait wait) { pause_wait_ = std::move(wait); }
    // The last draw_math_text cleared the window at a page code: what other texts drew
    // before it is gone.
    bool turned_page() const { return turned_page_; }
    void set_graphic_painter(GraphicPainter painter) { graphic_painter_ = std::move(painter); }
    // Small mode (graph labels) places cells relative to the label origin the plot command
    // language sets.
    void set_label_origin(int ox, int oy) {
        label_x_ = ox;
        label_y_ = oy;
    }
    MathTextContext& context() { return context_; }

    // Draws `text` from (row, column) between `left_margin` and `right_limit` (0: the window's
    // width in columns) and leaves in row and column the position after its last code, as a
    // row of the window. The cells must be zero on entry except for preset colour types.
    void draw_math_text(int& row, int& column, std::string_view text, std::span<LayoutCell> cells,
                        int left_margin, int right_limit);
    // The first row below everything the last draw_math_text covered, as a row of the window:
    // what is drawn from there on, and clearing from there, leaves that text whole.
    int first_free_row() const { return first_free_row_; }
    // The same into the context's shared layout buffer.
    void draw_math_text(int& row, int& column, std::string_view text, int left_margin,
                        int right_limit);
    // The formula editor's drawing: optionally clears the window from `start_row` down, then
    // draws from the start with left margin 1 and a right limit of (width - 1) / 9 columns.
    void draw_answer_text(std::string_view text, int& row_out, int& column_out, int start_row,
                          int start_column, std::span<LayoutCell> cells, bool clear);

    // One cell in colour type `colour_type`; code 2 erases the cell to white instead.
    void draw_cell(int row, int column, Code code, int colour_type);
    void draw_overline(int row, int first_column, int last_column, int colour_type);
    void draw_fraction_bar(int row, int first_column, int last_column, int colour_type);
    // A glyph of the small font in a cell of the normal grid, and the bar of a small fraction
    // whose numerator stands on `row` (a fraction set in an exponent).
    void draw_small_cell(int row, int column, Code code, int colour_type);
    void draw_small_fraction_bar(int row, int first_column, int last_column, int colour_type);
    void draw_rule(int row, int first_column, int last_column);
    // Fills rows first..last in the window's background colour.
    void clear_rows(int first_row, int last_row);
    // Moves the window's contents up by n rows and clears the strip uncovered at the bottom.
    void scroll_rows(int n);

    // The window's width in columns: the right limit that 0 stands for.
    int window_columns() const;
    RenderWindow window() const { return window_(); }

private:
    friend class CellPainter;
    int palette_colour(int colour_type) const;
    void line(int x1, int y1, int x2, int y2, int colour);
    void fill(int x1, int y1, int x2, int y2, int colour);
    void select_current_window();
    void wait_after(int i, Drawing& drawing);

    platform::Vga& vga_;
    MathTextContext& context_;
    WindowSource window_;
    PagePrompt page_prompt_;
    PauseWait pause_wait_;
    GraphicPainter graphic_painter_;
    bool paging_ = false;
    bool pausing_ = false;
    bool turned_page_ = false;
    int label_x_ = 0;
    int label_y_ = 0;
    int first_free_row_ = 1;
};

// Where a text drawn from (row, column) between `left_margin` and `right_limit` would leave
// off, and the first row below everything it covers, found without drawing it: the room a
// screen must leave for it. Rows are those of a window that does not scroll.
struct TextExtent {
    int row = 1;
    int column = 1;
    int first_free_row = 1;
};
TextExtent measure_math_text(MathTextContext& context, int row, int column, std::string_view text, int left_margin,
                             int right_limit);

// Rows a window `height` pixels high shows below its first text row; a line whose glyphs
// reach further down is below the window.
int rows_shown(int height);
// Columns a window `width` pixels wide gives a text whose right limit is 0.
int columns_shown(int width);

// Sets the renderer's paging and pausing for one drawing and puts back what they were when
// it ends, also by an exception.
class ScopedReading {
public:
    ScopedReading(Renderer& renderer, bool paging, bool pausing)
        : renderer_(renderer), paging_(renderer.paging()), pausing_(renderer.pausing()) {
        renderer.set_paging(paging);
        renderer.set_pausing(pausing);
    }
    ~ScopedReading() {
        renderer_.set_paging(paging_);
        renderer_.set_pausing(pausing_);
    }
    ScopedReading(const ScopedReading&) = delete;
    ScopedReading& operator=(const ScopedReading&) = delete;

private:
    Renderer& renderer_;
    bool paging_;
    bool pausing_;
};

// The palette colour of a colour type: 2 light red, 3 green, 4 light blue, 5 red; any other
// type draws in the window's text colour, which is black in every window of the system.
int colour_of_type(int colour_type, int text_color);

}  // namespace qx::mathtext
