// Finding the extents of structures and function arguments in formula text.
#include "expr/formula_text.h"

#include "expr/function_names.h"

namespace qx::expr {

using namespace mathtext;

int fraction_close(std::string_view text, int pos) {
    if (code_at(text, pos + 1) != MT_BOX_OPEN) return -1;
    const int numerator_close = match_forward(text, pos + 1, MT_BOX_OPEN);
    if (numerator_close < 0 || code_at(text, numerator_close + 2) != MT_BOX_OPEN) return -1;
    return match_forward(text, numerator_close + 2, MT_BOX_OPEN);
}

int radicand_close(std::string_view text, int pos) {
    if (code_at(text, pos + 1) != MT_RADICAND_OPEN) return -1;
    return match_forward(text, pos + 1, MT_RADICAND_OPEN);
}

int closing_bar(std::string_view text, int pos) {
    int depth = 0;
    for (int i = pos + 1; i < static_cast<int>(text.size()); ++i) {
        const Code c = code_at(text, i);
        if (c == '|' && depth == 0) return i;
        if (c == '(' || c == '[' || c == '{' || c == MT_SUP || c == MT_BOX_OPEN ||
            c == MT_RADICAND_OPEN) {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}' || c == MT_SUB || c == MT_BOX_CLOSE ||
                   c == MT_RADICAND_CLOSE) {
            --depth;
        }
    }
    return -1;
}

namespace {

int argument_after_name(std::string_view text, int pos, bool trigonometric);

// Digits, points, pi, letters and superscripts continue an argument; an inner function name
// hands the end over to its own argument; anything else ends it before that byte.
int run_end(std::string_view text, int pos, bool trigonometric) {
    for (;;) {
        const Code c = code_at(text, pos);
        if (is_digit(c) || c == '.' || c == MT_PI) {
            ++pos;
        } else if (is_letter(c)) {
            const NameMatch name = match_function_name(text, pos);
            if (name.length > 0) {
                return argument_after_name(text, pos + name.length, is_trigonometric(name.kind));
            }
            ++pos;
        } else if (c == MT_SUP) {
            const int close = match_forward(text, pos, MT_SUP);
            if (close < 0) return -1;
            pos = close + 1;
            // 30° ends the argument of a trigonometric function: sin 30° x is (sin 30°)·x.
            if (trigonometric && code_at(text, close - 1) == MT_RING) return pos;
        } else {
            return pos;
        }
    }
}

// After an inner function's name: an exponent written on the name, then its argument.
int argument_after_name(std::string_view text, int pos, bool trigonometric) {
    pos = skip_blanks(text, pos);
    if (code_at(text, pos) == MT_SUP) {
        const int close = match_forward(text, pos, MT_SUP);
        if (close < 0) return -1;
        pos = close + 1;
    }
    return argument_end(text, pos, trigonometric);
}

// The closer of the single structure that opens at pos, or -1.
int structure_close(std::string_view text, int pos) {
    switch (code_at(text, pos)) {
        case '(':
        case '[':
        case '{': return match_forward(text, pos);
        case MT_FRACTION: return fraction_close(text, pos);
        case MT_RADICAL: return radicand_close(text, pos);
        default:  // '|'
            return closing_bar(text, pos);
    }
}

bool opens_structure(Code c) {
    return c == '(' || c == '[' || c == '{' || c == MT_FRACTION || c == MT_RADICAL || c == '|';
}

bool opens_bracket(Code c) {
    return c == '(' || c == '[' || c == '{';
}

// The superscript at pos holds the degree sign alone.
bool is_degree_superscript(std::string_view text, int pos) {
    return code_at(text, pos + 1) == MT_RING && code_at(text, pos + 2) == MT_SUB;
}

}  // namespace

int argument_end(std::string_view text, int start, bool trigonometric) {
    const int pos = skip_blanks(text, start);
    int end;
    if (opens_structure(code_at(text, pos))) {
        const int close = structure_close(text, pos);
        if (close < 0) return -1;
        end = close + 1;
        // An exponent right after the argument's closing bracket is a power of the function's
        // value, as textbooks write it: sin(x)² is (sin x)², ln(x)² is (ln x)². A degree sign
        // there still measures the argument: sin(30)° is sin 30°.
        if (opens_bracket(code_at(text, pos)) && code_at(text, end) == MT_SUP && !is_degree_superscript(text, end))
            return end;
    } else {
        end = run_end(text, pos, trigonometric);
        if (end < 0) return -1;
    }
    // A superscript right after any other argument belongs to it: sin x² is sin(x²), sin|x|²
    // is sin(|x|²).
    if (code_at(text, end) == MT_SUP) {
        const int close = match_forward(text, end, MT_SUP);
        if (close < 0) return -1;
        end = close + 1;
    }
    return end;
}

}  // namespace qx::expr
