// Up and Down: between the rows of a matrix, between a fraction's numerator and denominator,
// and between lines, keeping to about the same column.
#include <vector>

#include "editor/editor.h"

namespace qx::editor {

using namespace mathtext;

namespace {

enum class Mark { matrix, numerator, denominator };

// One structure open before the cursor, with the index of the code that opens it (the 0x81
// of a matrix, the 0x1D of a fraction).
struct OpenStructure {
    Mark mark;
    int opener;
};

// The structures open at `to`, walking from `from` (the first index of the cursor's line).
// Matrices and fractions are all the vertical keys move through. The stack is as deep as the
// text needs, so any nesting is handled.
std::vector<OpenStructure> open_structures(const EditedText& text, int from, int to) {
    std::vector<OpenStructure> stack;
    for (int i = from; i < to; ++i) {
        const Code c = text.at(i);
        if (c == MT_MATRIX_OPEN) {
            stack.push_back({Mark::matrix, i});
        } else if (c == MT_FRACTION) {
            stack.push_back({Mark::numerator, i});
        } else if (c == '/' && text.at(i + 1) == MT_BOX_OPEN) {
            if (!stack.empty()) stack.back().mark = Mark::denominator;
        } else if (c == MT_MATRIX_CLOSE) {
            if (!stack.empty()) stack.pop_back();
        } else if (c == MT_BOX_CLOSE && text.at(i + 1) != '/') {
            if (!stack.empty()) stack.pop_back();
        }
    }
    return stack;
}

// The fraction's numerator box 0xDB ... 0xDD and denominator box 0xDB ... 0xDD.
struct FractionBoxes {
    int numerator_close = -1;
    int denominator_open = -1;
    int denominator_close = -1;
};

FractionBoxes fraction_boxes(const EditedText& text, int fraction) {
    FractionBoxes b;
    const std::string_view view = text.view();
    b.numerator_close = match_forward(view, fraction + 1);
    if (b.numerator_close < 0) return b;
    b.denominator_open = b.numerator_close + 2;
    if (text.at(b.denominator_open) != MT_BOX_OPEN) return b;
    b.denominator_close = match_forward(view, b.denominator_open);
    return b;
}

}  // namespace

void Editor::cursor_up() {
    if (cursor_ == 0) return;
    const int column = cursor_column_;
    const int line = line_of(cursor_);
    const int start = cursor_;
    std::vector<OpenStructure> stack = open_structures(text_, line_first(line), cursor_);
    while (!stack.empty() && stack.back().mark == Mark::numerator) stack.pop_back();
    // Back while the cell lies right of the cursor's column, but not before `first`.
    auto back_to_column = [&](int c, int first) {
        while (c > first && cell(c).column > column) --c;
        return c;
    };
    int c = cursor_;
    while (true) {
        if (stack.empty()) {
            if (line == 0) {
                // Nothing above: the cursor stays where it was.
                cursor_ = start;
                return;
            }
            c = back_to_column(line_first(line) - 1, line_first(line - 1));
            break;
        }
        const OpenStructure top = stack.back();
        if (top.mark == Mark::matrix) {
            --c;
            while (c > top.opener && code(c) != MT_LINE_BREAK) --c;
            if (c > top.opener) {
                // The previous row: from its end back to about the same column.
                int row_start = c - 1;
                while (row_start > top.opener && code(row_start) != MT_LINE_BREAK) --row_start;
                c = back_to_column(c, row_start + 1);
                break;
            }
            c = top.opener;
            stack.pop_back();
            continue;
        }
        if (top.mark == Mark::denominator) {
            const FractionBoxes boxes = fraction_boxes(text_, top.opener);
            if (boxes.numerator_close >= 0)
                c = back_to_column(boxes.numerator_close, top.opener + 2);
        }
        break;
    }
    cursor_ = c;
    move_redraw(-1);
}

void Editor::cursor_down() {
    const int column = cursor_column_;
    const int line = line_of(cursor_);
    const int start = cursor_;
    std::vector<OpenStructure> stack = open_structures(text_, line_first(line), cursor_);
    while (!stack.empty() && stack.back().mark == Mark::denominator) stack.pop_back();
    // Forward while the cell lies left of the cursor's column, but not past `last`.
    auto forward_to_column = [&](int c, int last) {
        while (c < last && cell(c).column < column) ++c;
        return c;
    };
    int c = cursor_;
    while (true) {
        if (stack.empty()) {
            const int next = line_first(line + 1);
            if (next == line_table_end || next > length()) {
                // Nothing below: the cursor stays where it was.
                cursor_ = start;
                return;
            }
            const int after = line_first(line + 2);
            const int last = after == line_table_end ? length() : std::min(after - 1, length());
            c = forward_to_column(next, last);
            break;
        }
        const OpenStructure top = stack.back();
        if (top.mark == Mark::matrix) {
            const int close = match_forward(text_.view(), top.opener);
            const int end = close >= 0 ? close : length();
            while (c < end && code(c) != MT_LINE_BREAK) ++c;
            if (c < end) {
                // The next row: from its start on to about the same column.
                int row_end = c + 1;
                while (row_end < end && code(row_end) != MT_LINE_BREAK) ++row_end;
                c = forward_to_column(c + 1, row_end);
                break;
            }
            c = end;
            stack.pop_back();
            continue;
        }
        if (top.mark == Mark::numerator) {
            const FractionBoxes boxes = fraction_boxes(text_, top.opener);
            if (boxes.denominator_close >= 0)
                c = forward_to_column(boxes.denominator_open + 1, boxes.denominator_close);
        }
        break;
    }
    // From the work area the answer is typed after the prompt, never in front of it.
    const int answer_start = after_prompt();
    const int marker = answer_start - static_cast<int>(prompt().size()) - 1;
    if (answer_start >= 0 && start <= marker && c >= marker && c < answer_start) c = answer_start;
    cursor_ = c;
    move_redraw(1);
}

}  // namespace qx::editor
