// The handlers that insert: typed codes (with the quick path for typing at the end of the
// text), the structure templates, new rows and the calculator's last result.
#include <vector>

#include "editor/editor.h"
#include "platform/key_codes.h"

namespace qx::editor {

using namespace mathtext;
namespace keys = platform::keys;

namespace {

// Typing at the end of the text is drawn cell by cell up to this column; beyond it the text
// is laid out again so that it wraps.
constexpr int kQuickPathLastColumn = 77;
// Alt+P puts aside the codes after the cursor in a buffer of this many codes.
constexpr int kSetAsideCodes = 299;

bool is_bracket_opener(Code c) { return c == '(' || c == '[' || c == '{'; }
bool is_bracket_closer(Code c) { return c == ')' || c == ']' || c == '}'; }

}  // namespace

// The caret starts a power, so the division sign, whose code is the caret's, has Ctrl+D.
void Editor::insert_code() {
    Code typed;
    if (key_ == keys::kAlt1) {
        typed = MT_FACTORIAL;
    } else if (key_ == keys::kCtrlD) {
        typed = MT_DIVISION_SIGN;
    } else if (key_ >= 32 && key_ <= 126) {
        typed = static_cast<Code>(key_);
    } else {
        alert_signal();
        return;
    }
    bool replaced_before = false;
    if (code(cursor_) == MT_PLACEHOLDER) {
        text_.replace(cursor_, typed);
        ++cursor_;
    } else if (cursor_ > 0 && code(cursor_ - 1) == MT_PLACEHOLDER) {
        text_.replace(cursor_ - 1, typed);
        replaced_before = true;
    } else {
        if (!text_.insert(cursor_, std::string_view(reinterpret_cast<const char*>(&typed), 1))) {
            alert_signal();
            return;
        }
        ++cursor_;
    }
    // A code that took the place of the slot before the cursor is not where the cursor is
    // drawn, so only a full redraw puts it on screen.
    if (cursor_ != length() || cursor_column_ > kQuickPathLastColumn || replaced_before) {
        full_redraw();
        return;
    }
    renderer_.draw_cell(cursor_row_, cursor_column_, MT_DRAW_ERASE, 0);
    renderer_.draw_cell(cursor_row_, cursor_column_, typed, 0);
    cell(cursor_).row = static_cast<std::int16_t>(cursor_row_);
    cell(cursor_).column = static_cast<std::int16_t>(cursor_column_ + 1);
    ++cursor_column_;
    draw_cursor();
    show_prompt();
    modified_ = true;
}

// Whether a template of `codes` codes fits once the slot at the cursor has been taken.
bool Editor::take_slot_room(int codes) const {
    const bool slot = code(cursor_) == MT_PLACEHOLDER ||
                      (cursor_ > 0 && code(cursor_ - 1) == MT_PLACEHOLDER);
    return text_.has_room(codes - (slot ? 1 : 0));
}

// A template typed on an empty slot replaces it.
void Editor::take_slot() {
    if (code(cursor_) == MT_PLACEHOLDER) {
        text_.erase(cursor_, 1);
    } else if (cursor_ > 0 && code(cursor_ - 1) == MT_PLACEHOLDER) {
        text_.erase(cursor_ - 1, 1);
        --cursor_;
    }
}

bool Editor::insert_template(const Template& t) {
    if (!text_.insert(cursor_, t.codes)) return false;
    cursor_ += t.cursor_advance;
    return true;
}

// Inside a matrix (or an integral's argument block) more of them open than close before the
// cursor; matrices do not nest.
bool Editor::inside_matrix() const {
    int open = 0;
    for (int i = 0; i < cursor_; ++i) {
        if (code(i) == MT_MATRIX_OPEN) ++open;
        if (code(i) == MT_MATRIX_CLOSE) --open;
    }
    return open > 0;
}

// A limit's subscript is open when its 0x84 comes after the cursor before any new limit.
bool Editor::inside_limit_subscript() const {
    for (int i = cursor_; i < length(); ++i) {
        if (code(i) == MT_LIMIT_CLOSE) return true;
        if (code(i) == MT_LIMIT_OPEN) return false;
    }
    return false;
}

// The templates that take the slot they are typed on: refused with the alert when the place
// does not allow the structure or the text has no room for it, else put in and drawn.
void Editor::insert_in_slot(const Template& t, bool refused_here) {
    if (refused_here || !take_slot_room(static_cast<int>(t.codes.size()))) {
        alert_signal();
        return;
    }
    take_slot();
    insert_template(t);
    full_redraw();
}

void Editor::insert_matrix() {
    insert_in_slot(key_ == keys::kShiftF2 ? templates::kSystem : templates::kMatrix, inside_matrix());
}

void Editor::insert_radical() { insert_in_slot(templates::kRadical, false); }

void Editor::insert_fraction() { insert_in_slot(templates::kFraction, false); }

// The exponent needs a base: it is refused at the start and after operators, relations and
// opening brackets. It is the one template that keeps the slot it is typed on.
void Editor::insert_exponent() {
    if (cursor_ == 0 || refuses_exponent_after(code(cursor_ - 1)) ||
        !text_.has_room(static_cast<int>(templates::kExponent.codes.size()))) {
        alert_signal();
        return;
    }
    insert_template(templates::kExponent);
    full_redraw();
}

// F7 gives the definite integral; F6, and Tab outside a matrix, the indefinite one. An integral's argument block
// is a matrix, so it is refused where a matrix would be.
void Editor::insert_integral() {
    insert_in_slot(key_ == keys::kF7 ? templates::kDefiniteIntegral : templates::kIndefiniteIntegral,
                   inside_matrix());
}

void Editor::insert_limit() { insert_in_slot(templates::kLimit, inside_limit_subscript()); }

// The structures open before the cursor, summed so that Enter can tell where it is: outside
// every structure the sum is 0; each open bracket, exponent, limit, box or radicand adds 1
// outside a matrix and 10 inside one, and a matrix adds 100. Only brackets that have a partner
// count, as only those are drawn as structures.
int Editor::open_structure_sum() const {
    const std::string_view view = text_.view();
    std::vector<bool> closes_bracket(static_cast<std::size_t>(length()) + 1, false);
    for (int i = 0; i < cursor_; ++i) {
        if (!is_bracket_opener(code(i))) continue;
        const int partner = find_partner(view, i);
        if (partner >= 0) closes_bracket[static_cast<std::size_t>(partner)] = true;
    }
    int sum = 0;
    for (int i = 0; i < cursor_; ++i) {
        const Code c = code(i);
        const int w = sum >= 100 ? 10 : 1;
        if (is_bracket_opener(c)) {
            if (find_partner(view, i) >= 0) sum += w;
        } else if (is_bracket_closer(c)) {
            if (closes_bracket[static_cast<std::size_t>(i)]) sum -= w;
        } else if (c == MT_SUP || c == MT_LIMIT_OPEN || c == MT_BOX_OPEN || c == MT_RADICAND_OPEN) {
            sum += w;
        } else if (c == MT_SUB || c == MT_LIMIT_CLOSE || c == MT_BOX_CLOSE ||
                   c == MT_RADICAND_CLOSE) {
            sum -= w;
        } else if (c == MT_MATRIX_OPEN) {
            sum += 100;
        } else if (c == MT_MATRIX_CLOSE) {
            sum -= 100;
        }
    }
    return sum;
}

// Enter adds a row to the matrix the cursor is in, or breaks the line outside every structure;
// inside anything else (and inside a structure within a matrix) it is refused, and so is a
// row more than a matrix can have.
void Editor::new_row() {
    const int sum = open_structure_sum();
    const int open = open_matrix_before_cursor();
    const bool matrix_full = open >= 0 && matrix_rows(open) >= MatrixMeasure::max_rows;
    if ((sum >= 1 && sum <= 99) || sum >= 110 || matrix_full || !text_.has_room(1)) {
        alert_signal();
        return;
    }
    text_.insert(cursor_, "\x0D");
    ++cursor_;
    full_redraw();
}

// The result goes in at the cursor, which stays before it.
void Editor::insert_calculator_value() {
    std::string result = services_.calculator_result ? services_.calculator_result() : "";
    const std::size_t end = result.find('\0');
    if (end != std::string::npos) result.resize(end);
    if (length() - cursor_ > kSetAsideCodes ||
        !text_.has_room(static_cast<int>(result.size()))) {
        alert_signal();
        return;
    }
    text_.insert(cursor_, result);
    full_redraw();
}

}  // namespace qx::editor
