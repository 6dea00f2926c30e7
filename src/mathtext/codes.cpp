// Classification of math-text codes and the three partner-matching rules.
#include "mathtext/codes.h"

#include <array>

namespace qx::mathtext {

namespace {

constexpr bool in_range(Code code, Code low, Code high) { return code >= low && code <= high; }

constexpr bool glyph_code(Code c) {
    return in_range(c, 0x10, 0x19) || c == MT_PLACEHOLDER || in_range(c, 0x20, 0x3F) ||
           in_range(c, 0x41, 0x7E) || in_range(c, 0xA2, 0xA4) || c == MT_INTEGRAL ||
           c == MT_EVAL_BAR || c == 0xD2 || c == 0xD3 || in_range(c, 0xE1, 0xF4) || c == 0xFF;
}

// Codes with a rule of their own in layout (besides the glyphs); everything else is zero-width.
constexpr bool control_code(Code c) {
    switch (c) {
    case MT_CELL_SEP: case MT_PAUSE: case MT_PAGE: case MT_LINE_BREAK: case MT_BRACE_OPEN:
    case MT_BRACE_CLOSE: case MT_FRACTION: case MT_SUP: case MT_SUB: case MT_RADICAL:
    case MT_GRAPHICS: case MT_ANSWER_LINE: case MT_MATRIX_OPEN: case MT_MATRIX_CLOSE:
    case MT_LIMIT_OPEN: case MT_LIMIT_CLOSE: case MT_PROTECT_OPEN: case MT_PROTECT_CLOSE:
    case MT_RED: case MT_GREEN: case MT_BLUE: case MT_BOX_OPEN: case MT_BOX_CLOSE:
    case MT_RADICAND_OPEN: case MT_RADICAND_CLOSE:
        return true;
    default:
        return false;
    }
}

constexpr std::array<CodeClass, 256> make_class_table() {
    std::array<CodeClass, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const Code c = static_cast<Code>(i);
        if (c == MT_END) table[i] = CodeClass::end;
        else if (glyph_code(c)) table[i] = CodeClass::glyph;
        else if (control_code(c)) table[i] = CodeClass::control;
        else table[i] = CodeClass::zero_width;
    }
    return table;
}

constexpr std::array<CodeClass, 256> class_table = make_class_table();

// The partner of an opener under pair matching, or 0 when the code opens no pair.
Code pair_partner(Code opener) {
    switch (opener) {
    case 0x02: return 0x03;
    case MT_BRACE_OPEN: return MT_BRACE_CLOSE;
    case MT_SUP: return MT_SUB;
    case MT_SUB: return MT_SUP;
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    case MT_MATRIX_OPEN: return MT_MATRIX_CLOSE;
    case MT_BOX_OPEN: return MT_BOX_CLOSE;
    case MT_RADICAND_OPEN: return MT_RADICAND_CLOSE;
    default: return 0;
    }
}

// The opener of a closer under pair matching, or 0.
Code pair_opener(Code closer) {
    switch (closer) {
    case 0x03: return 0x02;
    case MT_BRACE_CLOSE: return MT_BRACE_OPEN;
    case MT_SUB: return MT_SUP;
    case MT_SUP: return MT_SUB;
    case ')': return '(';
    case ']': return '[';
    case '}': return '{';
    case MT_MATRIX_CLOSE: return MT_MATRIX_OPEN;
    case MT_BOX_CLOSE: return MT_BOX_OPEN;
    case MT_RADICAND_CLOSE: return MT_RADICAND_OPEN;
    default: return 0;
    }
}

bool valid_position(std::string_view text, int pos) {
    return pos >= 0 && static_cast<std::size_t>(pos) < text.size();
}

// Openers and closers of the nesting count shared by bracket and structure matching.
bool structure_opener(Code c) {
    return c == MT_BOX_OPEN || c == MT_RADICAND_OPEN || c == MT_SUP || c == MT_BRACE_OPEN ||
           c == MT_MATRIX_OPEN;
}
bool structure_closer(Code c) {
    return c == MT_BOX_CLOSE || c == MT_RADICAND_CLOSE || c == MT_SUB || c == MT_BRACE_CLOSE ||
           c == MT_MATRIX_CLOSE;
}
int nesting_step(Code c, bool count_brackets) {
    if (structure_opener(c) || (count_brackets && (c == '(' || c == '[' || c == '{'))) return 1;
    if (structure_closer(c) || (count_brackets && (c == ')' || c == ']' || c == '}'))) return -1;
    return 0;
}

// Scans forward from pos + 1 and returns the first code at nesting depth 0 that `accepts`,
// counting depth by `nesting_step`. The text ends at its first 0.
template <typename Accepts>
int scan_at_depth_zero(std::string_view text, int pos, bool count_brackets, Accepts accepts) {
    int depth = 0;
    for (int i = pos + 1; valid_position(text, i); ++i) {
        const Code c = code_at(text, i);
        if (c == MT_END) break;
        if (depth == 0 && accepts(c)) return i;
        depth += nesting_step(c, count_brackets);
    }
    return -1;
}

}  // namespace

CodeClass classify_code(Code code) { return class_table[code]; }
bool is_glyph_code(Code code) { return class_table[code] == CodeClass::glyph; }
bool is_zero_width_code(Code code) { return class_table[code] == CodeClass::zero_width; }

bool is_operator_code(Code code) {
    switch (code) {
    case '!': case '&': case '+': case ',': case '-': case '<': case '=': case '>': case '?':
        return true;
    default:
        return false;
    }
}

bool is_break_code(Code code) { return code == ' ' || is_operator_code(code); }

std::string_view math_text_view(std::string_view text) {
    const std::size_t end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);
    if (text.size() > static_cast<std::size_t>(max_text_codes)) text = text.substr(0, max_text_codes);
    return text;
}

int match_forward(std::string_view text, int pos, Code opener) {
    const Code partner = pair_partner(opener);
    if (partner == 0 || !valid_position(text, pos)) return -1;
    int count = 1;
    for (int i = pos + 1; valid_position(text, i); ++i) {
        const Code c = code_at(text, i);
        if (c == MT_END) break;
        if (c == partner) --count;
        else if (c == opener) ++count;
        if (count == 0) return i;
    }
    return -1;
}

int match_forward(std::string_view text, int pos) {
    return match_forward(text, pos, code_at(text, pos));
}

int match_backward(std::string_view text, int pos, Code closer) {
    const Code opener = pair_opener(closer);
    if (opener == 0 || !valid_position(text, pos)) return -1;
    int count = 1;
    for (int i = pos - 1; i >= 0; --i) {
        const Code c = code_at(text, i);
        if (c == opener) --count;
        else if (c == closer) ++count;
        if (count == 0) return i;
    }
    return -1;
}

int match_backward(std::string_view text, int pos) {
    return match_backward(text, pos, code_at(text, pos));
}

int find_partner(std::string_view text, int pos) {
    if (!valid_position(text, pos)) return -1;
    const Code opener = code_at(text, pos);
    switch (opener) {
    case '{':
        return scan_at_depth_zero(text, pos, true, [](Code c) { return c == '}'; });
    case '(':
    case '[':
        return scan_at_depth_zero(text, pos, true, [](Code c) { return c == ')' || c == ']'; });
    case MT_BRACE_OPEN: case MT_SUP: case MT_SUB: case MT_MATRIX_OPEN: case MT_BOX_OPEN:
    case MT_RADICAND_OPEN: {
        const Code partner = pair_partner(opener);
        return scan_at_depth_zero(text, pos, false, [partner](Code c) { return c == partner; });
    }
    default:
        return -1;
    }
}

}  // namespace qx::mathtext
