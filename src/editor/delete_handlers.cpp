// The handlers that remove: Esc, Del and Backspace, removing a stretch of codes with the
// cursor kept on its code, tidying away empty structures, and Ctrl+End's check.
#include <string>

#include "editor/editor.h"
#include "mathtext/render.h"

namespace qx::editor {

using namespace mathtext;

namespace {

// The calculator's input line.
constexpr int kCalculatorRow = 13;
constexpr int kCalculatorColumn = 1;
constexpr int kCalculatorFirstRow = 10;
constexpr int kCalculatorLastRow = 29;

}  // namespace

void Editor::erase_all() {
    std::string fresh(1, static_cast<char>(MT_ANSWER_LINE));
    fresh += prompt();
    text_.assign(fresh);
    cursor_ = 0;
    full_redraw();
    modified_ = false;
}

void Editor::clear_calculator_input() {
    text_.assign("");
    renderer_.clear_rows(kCalculatorFirstRow, kCalculatorLastRow);
    cursor_ = 0;
    cursor_row_ = kCalculatorRow;
    cursor_column_ = kCalculatorColumn;
    cell(0).row = static_cast<std::int16_t>(cursor_row_);
    cell(0).column = static_cast<std::int16_t>(cursor_column_);
    modified_ = false;
    draw_cursor();
}

// Del removes the code at the cursor but leaves the codes that hold a structure together, so
// a structure loses only its contents; tidying then removes it once it is empty. A protected
// region is never entered from its first code.
void Editor::delete_code() {
    if (cursor_ >= length()) {
        alert_signal();
        return;
    }
    const Code at = code(cursor_);
    if (at == MT_PROTECT_OPEN) return;
    if (at == MT_SUP) {
        // Removing only the opener would leave its 0x1F unmatched, which ends the layout of
        // everything after it; the exponent becomes ordinary text instead.
    } else if (!kept_by_delete(at) && at != MT_BOX_OPEN && at != MT_RADICAND_OPEN) {
        text_.erase(cursor_, 1);
    }
    // An exponent whose base went becomes ordinary text.
    if (code(cursor_) == MT_SUP) {
        const int partner = match_forward(text_.view(), cursor_);
        if (partner > cursor_) text_.erase(partner, 1);
        text_.erase(cursor_, 1);
    }
    tidy_answer();
    full_redraw(cursor_ > 0 ? -1 : 0);
    modified_ = length() != static_cast<int>(prompt().size()) + 1;
}

void Editor::backspace() {
    if (cursor_ == 0) {
        alert_signal();
        return;
    }
    cursor_left();
    delete_code();
}

// A cursor inside the removed stretch goes to where the stretch was; after it, it moves back
// with the codes.
void Editor::delete_codes(int position, int count) {
    const int n = length();
    if (position < 0 || position >= n || count <= 0) return;
    count = std::min(count, n - position);
    text_.erase(position, count);
    if (position + count - 1 < cursor_) {
        cursor_ -= count;
    } else if (cursor_ >= position) {
        cursor_ = position;
    }
}

// Each pass removes the first occurrence of every empty structure in turn, until a pass finds
// none; removing one can empty the structure around it. An empty argument block takes its
// integral sign with it.
void Editor::tidy_answer() {
    int before;
    do {
        before = length();
        for (const std::string_view empty : kEmptyStructures) {
            const std::size_t found = text_.view().find(empty);
            if (found == std::string_view::npos) continue;
            const int pos = static_cast<int>(found);
            if (code(pos) == MT_MATRIX_OPEN && pos > 0 && code(pos - 1) == MT_INTEGRAL) {
                delete_codes(pos - 1, static_cast<int>(empty.size()) + 1);
            } else {
                delete_codes(pos, static_cast<int>(empty.size()));
            }
        }
    } while (length() < before);
}

// Ctrl+End: the answer goes to grading without empty structures and trailing line breaks.
// An answer that is still only the prompt below the line (work above it does not count) is
// not graded, so no try is spent on it.
void Editor::check_answer() {
    tidy_answer();
    while (length() > 0 && code(length() - 1) == MT_LINE_BREAK) text_.erase(length() - 1, 1);
    cursor_ = std::min(cursor_, length());
    if (nothing_below_answer_line()) {
        alert_signal();
        if (services_.nothing_to_check) services_.nothing_to_check();
        return;
    }
    if (services_.grade_response) services_.grade_response();
}

}  // namespace qx::editor
