// Moving the cursor along the text: Home, End, Left and Right through the two-dimensional
// structures, and keeping the cursor off the positions where it may not rest.
#include "editor/editor.h"

namespace qx::editor {

using namespace mathtext;

namespace {

bool protected_cell(const LayoutCell& c) { return c.colour == kProtectedColour; }

}  // namespace

int Editor::line_first(int line) const {
    return lines_[static_cast<std::size_t>(std::clamp(line, 0, line_table_entries - 1))].first;
}

// The last line whose first index is not after `index`.
int Editor::line_of(int index) const {
    int line = 0;
    for (int l = 1; l < line_table_entries - 1; ++l) {
        const int first = line_first(l);
        if (first == line_table_end || first > index) break;
        line = l;
    }
    return line;
}

void Editor::cursor_home() {
    cursor_ = 0;
    move_redraw(0);
}

// To the last index of the cursor's line: just before the next line's first code, or the
// end of the text on the last line.
void Editor::cursor_end() {
    const int next = line_first(line_of(cursor_) + 1);
    cursor_ = next == line_table_end || next > length() ? length() : next - 1;
    move_redraw(0);
}

void Editor::cursor_left() {
    if (cursor_ == 0) return;
    const std::string_view view = text_.view();
    int c = cursor_ - 1;
    if (code(c) == MT_LINE_BREAK) {
        // From the start of a matrix row the cursor leaves the matrix to its left.
        int k = c - 1;
        while (k >= 0 && code(k) != MT_MATRIX_OPEN && code(k) != MT_MATRIX_CLOSE) --k;
        if (k >= 0 && code(k) == MT_MATRIX_OPEN) c = std::max(0, k - 1);
    }
    if (code(c) == ')' && c > 0 && code(c - 1) == MT_MATRIX_CLOSE) --c;
    if (code(c) == MT_MATRIX_CLOSE) {
        // Into the matrix from its right: the end of an integral's integrand row, or the end
        // of the first row of any other matrix.
        const int open = match_backward(view, c);
        int first_break = -1, last_break = -1;
        for (int k = open + 1; open >= 0 && k < c; ++k) {
            if (code(k) != MT_LINE_BREAK) continue;
            if (first_break < 0) first_break = k;
            last_break = k;
        }
        if (first_break >= 0)
            c = open > 0 && code(open - 1) == MT_INTEGRAL ? last_break : first_break;
    }
    if (code(c) == MT_BOX_CLOSE) {
        // From after a fraction to the end of its numerator.
        const int box = match_backward(view, c);
        if (box >= 2 && code(box - 1) == '/' && code(box - 2) == MT_BOX_CLOSE) c = box - 2;
    }
    if (code(c) == MT_BOX_OPEN && c > 0 && code(c - 1) == '/') {
        // From the start of a denominator out of the fraction to its left.
        const int numerator = match_backward(view, c - 2);
        if (numerator >= 1 && code(numerator - 1) == MT_FRACTION) c = numerator - 1;
    }
    cursor_ = c;
    move_redraw(-1);
}

void Editor::cursor_right() {
    if (cursor_ >= length()) return;
    const std::string_view view = text_.view();
    int c = cursor_;
    if (code(c) == MT_LINE_BREAK) {
        // From the end of a matrix row the cursor leaves the matrix to its right.
        int k = c - 1;
        while (k >= 0 && code(k) != MT_MATRIX_OPEN && code(k) != MT_MATRIX_CLOSE) --k;
        if (k >= 0 && code(k) == MT_MATRIX_OPEN) {
            const int close = match_forward(view, k);
            if (close > c) c = close;
        }
    } else if (code(c) == MT_INTEGRAL) {
        // Past a definite integral's upper limit, so that the next step enters the integrand.
        for (int k = c + 1; k < length() && code(k) != MT_MATRIX_CLOSE; ++k) {
            if (code(k) == MT_LINE_BREAK) {
                c = k;
                break;
            }
        }
    }
    ++c;
    if (code(c) == '/' && code(c + 1) == MT_BOX_OPEN) {
        // From the end of a numerator out of the fraction.
        const int close = match_forward(view, c + 1);
        if (close > c) c = close + 1;
    }
    // Over the answer line from the work area, the answer is typed after the prompt.
    if (code(c - 1) == MT_ANSWER_LINE && cursor_ == c - 1 && after_prompt() >= 0) c = after_prompt();
    cursor_ = std::min(c, length());
    move_redraw(1);
}

// Protected cells are marked by the drawing; the cursor never rests on one, nor on the codes
// that only open a structure or close it where another position shows the same place.
void Editor::normalize_cursor(int direction) {
    const int n = length();
    auto prot = [&](int i) { return i >= 0 && i <= n && protected_cell(cell(i)); };
    int c = std::clamp(cursor_, 0, n);
    int start;
    // Every pass but the last moves the cursor, mostly backward; the bound only guards
    // against a text whose marks send it back and forth.
    int passes = 2 * n + 4;
    if (direction < 0) {
        do {
            start = c;
            while (c > 0 && prot(c)) --c;
            // A region at the very start of the text has no position before it.
            if (c != start && !prot(c) && code(c + 1) != MT_PROTECT_OPEN) ++c;
            const Code at = code(c);
            if (at == MT_MATRIX_OPEN || at == MT_RADICAND_OPEN || at == MT_SUP) {
                --c;
            } else if (at == MT_PROTECT_OPEN) {
                if (code(c - 1) == MT_LINE_BREAK || code(c - 1) == MT_ANSWER_LINE) --c;
            } else if (at == MT_BOX_OPEN) {
                c -= code(c - 1) == '/' ? 2 : 1;
            } else if (at == ')') {
                if (code(c - 1) == MT_MATRIX_CLOSE) --c;
            } else if (at == '/') {
                if (code(c + 1) == MT_BOX_OPEN) --c;
            }
            c = std::clamp(c, 0, n);
        } while (c != start && --passes > 0);
    } else {
        do {
            start = c;
            if (code(c) != MT_PROTECT_OPEN)
                while (c < n && prot(c)) ++c;
            const Code at = code(c);
            if (at == MT_MATRIX_OPEN || at == MT_BOX_OPEN || at == MT_RADICAND_OPEN ||
                at == MT_SUP) {
                ++c;
            } else if (at == MT_PROTECT_OPEN) {
                if (code(c - 1) == MT_LINE_BREAK || code(c - 1) == MT_ANSWER_LINE)
                    while (c < n && prot(c)) ++c;
            } else if (at == ')') {
                if (code(c - 1) == MT_MATRIX_CLOSE) ++c;
            } else if (at == '/') {
                if (code(c + 1) == MT_BOX_OPEN) c += 2;
            }
            c = std::clamp(c, 0, n);
        } while (c != start);
    }
    cursor_ = c;
}

}  // namespace qx::editor
