// makeformula after its first stage: the converted template enclosed in brackets, zero
// exponents and zero terms removed, signs and relations spaced, coefficients 1 dropped, and
// the enclosing brackets and temporary marks turned into the final text.
#include <algorithm>
#include <string>

#include "mathtext/formula_routines.h"

namespace qx::mathtext {

namespace {

constexpr Code kBlankMark = 0x01;
constexpr Code kBarOpenMark = 0x02;
constexpr Code kBarCloseMark = 0x03;

bool is_letter(Code c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(Code c) { return c >= '0' && c <= '9'; }
bool is_alphanumeric(Code c) { return is_letter(c) || is_digit(c); }

bool one_of(Code c, std::string_view codes) {
    return c != 0 && codes.find(static_cast<char>(c)) != std::string_view::npos;
}

// Codes after which a zero begins a zero term, and after which a "+" that followed the term
// goes with it.
constexpr std::string_view kTermOpeners = "+-!&=<>([{\x1E\x40\x1D\x02";
constexpr std::string_view kTermLeaders = "!&<>=([{\x1E\x40\x1D\x02";
// Codes before which a removal must leave a "0" when a term leader precedes the gap.
// The ends of a matrix row or cell count too: "x + y = 0" as a row keeps its 0.
constexpr std::string_view kTermClosers = "!&<>=)]}\x1F\xDD\xFD\x03\x0D\x09\x82";
// Codes that end a group whose value a removed exponent or term leaves behind.
constexpr std::string_view kGroupClosers = ")]}\x1F\xDD\xFD\x03";
constexpr std::string_view kGroupOpeners = "([{\x1D\x40\x02";
// After these a "+" is dropped and a "-" is written without spaces.
constexpr std::string_view kNoSpaceAfter = "([{<>=!&,\xFB\xDB\x02\x09\x81\x0D\xBA\xBB\xA2\xA3\xA4";
constexpr std::string_view kRelations = "!&<=>\xA2\xA3\xA4";

Code at(const std::string& text, int i) { return code_at(text, i); }

// The start of the group that ends at `end`: a bracket pair, a bar pair, a root with its sign,
// a fraction, or an exponent together with its base; a single code otherwise, and when the
// partner is missing.
int group_start(const std::string& text, int end) {
    const Code c = at(text, end);
    if (!one_of(c, kGroupClosers)) return end;
    const int open = match_backward(text, end, c);
    if (open < 0) return end;
    if (c == MT_SUB) return open > 0 ? group_start(text, open - 1) : open;
    if (c == MT_RADICAND_CLOSE && at(text, open - 1) == MT_RADICAL) return open - 1;
    if (c == MT_BOX_CLOSE && at(text, open - 1) == '/' && at(text, open - 2) == MT_BOX_CLOSE) {
        const int numerator = match_backward(text, open - 2, MT_BOX_CLOSE);
        if (numerator > 0 && at(text, numerator - 1) == MT_FRACTION) return numerator - 1;
    }
    return open;
}

// The index after the group that starts at pos (see group_start), or -1 when it is not one.
int group_end(const std::string& text, int pos) {
    const Code c = at(text, pos);
    int close = -1;
    switch (c) {
        case '(': case '[': case '{': case MT_SUP: case kBarOpenMark: case MT_BOX_OPEN:
            close = match_forward(text, pos, c);
            break;
        case MT_RADICAL:
            if (at(text, pos + 1) == MT_RADICAND_OPEN) close = match_forward(text, pos + 1, MT_RADICAND_OPEN);
            break;
        case MT_FRACTION: {
            const int numerator = at(text, pos + 1) == MT_BOX_OPEN ? match_forward(text, pos + 1, MT_BOX_OPEN) : -1;
            if (numerator > 0 && at(text, numerator + 1) == '/' && at(text, numerator + 2) == MT_BOX_OPEN)
                close = match_forward(text, numerator + 2, MT_BOX_OPEN);
            break;
        }
        default: break;
    }
    return close < 0 ? -1 : close + 1;
}

// Step 3: x^0 is 1. The exponent goes with its base; a "1" fills the gap when nothing
// multiplies into it from either side.
void remove_zero_exponents(std::string& text) {
    static const std::string kZeroExponent = "\x1E" "0" "\x1F";
    for (std::size_t found; (found = text.find(kZeroExponent)) != std::string::npos;) {
        const int exponent = static_cast<int>(found);
        const int start = exponent > 0 ? group_start(text, exponent - 1) : exponent;
        text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(exponent + 3 - start));
        const Code before = at(text, start - 1);
        const Code after = at(text, start);
        if (!one_of(before, kGroupClosers) && !is_alphanumeric(before) && !is_alphanumeric(after) &&
            !one_of(after, "([{\x1D\x40\x02"))
            text.insert(static_cast<std::size_t>(start), 1, '1');
    }
}

// Whether "d" and a letter at pos end an integral's integrand (the row break or the end of
// the structure follows): the differential belongs to the integral, not to a zero term.
bool is_differential(const std::string& text, int pos) {
    const Code after = at(text, pos + 2);
    return at(text, pos) == 'd' && is_letter(at(text, pos + 1)) && (after == MT_LINE_BREAK || after == MT_MATRIX_CLOSE);
}

// The end of the zero term starting at pos: letters, digits (with their points), "*", "/"
// and whole groups.
int term_end(const std::string& text, int pos) {
    const int length = static_cast<int>(text.size());
    while (pos < length) {
        const Code c = at(text, pos);
        if (is_differential(text, pos)) break;
        if (is_alphanumeric(c) || c == '*' || c == '/' || c == '.') {
            ++pos;
            continue;
        }
        const int end = group_end(text, pos);
        if (end < 0) break;
        pos = end;
    }
    return pos;
}

// Step 4: a term whose coefficient is 0 goes, with its sign; a relation or an opening bracket
// left with nothing after it gets its "0" back.
void remove_zero_terms(std::string& text) {
    int pos = 1;
    while (pos < static_cast<int>(text.size())) {
        const Code next = at(text, pos + 1);
        if (at(text, pos) != '0' || !one_of(at(text, pos - 1), kTermOpeners) || next == '.' || next == ',' ||
            is_digit(next)) {
            ++pos;
            continue;
        }
        const int end = term_end(text, pos);
        int gap = pos;
        if (at(text, gap - 1) == '+' || at(text, gap - 1) == '-') --gap;
        text.erase(static_cast<std::size_t>(gap), static_cast<std::size_t>(end - gap));
        const bool leader_before = one_of(at(text, gap - 1), kTermLeaders);
        if (leader_before && at(text, gap) == '+') text.erase(static_cast<std::size_t>(gap), 1);
        if (leader_before && one_of(at(text, gap), kTermClosers)) {
            text.insert(static_cast<std::size_t>(gap), 1, '0');
            ++gap;  // the zero put back is not a term to remove again
        }
        pos = std::max(gap, 1);
    }
}

// Step 5: relations and signs spaced, a "+" dropped where it only opens a term, and a
// coefficient 1 dropped before what it multiplies.
std::string space_and_drop_ones(const std::string& text) {
    std::string out;
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length; ++i) {
        const Code c = at(text, i);
        const Code before = at(text, i - 1);
        const Code after = at(text, i + 1);
        if (one_of(c, kRelations)) {
            out += ' ';
            out += static_cast<char>(c);
            out += ' ';
        } else if (c == '+') {
            if (!one_of(before, kNoSpaceAfter)) out += " + ";
        } else if (c == '-') {
            out += one_of(before, kNoSpaceAfter) || before == MT_SUP ? "-" : " - ";
        } else if (c == '1' && !is_digit(before) && before != '.' &&
                   (is_letter(after) || one_of(after, kGroupOpeners))) {
            // dropped: 1x is x (a decimal such as 0.1x keeps its digit)
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Step 6: the enclosing brackets go, and the marks become their glyphs.
void finish(std::string& text) {
    if (!text.empty() && text.front() == '(') text.erase(0, 1);
    if (!text.empty() && text.back() == ')') text.pop_back();
    for (char& c : text) {
        const Code code = static_cast<Code>(c);
        if (code == kBlankMark) c = ' ';
        else if (code == kBarOpenMark || code == kBarCloseMark) c = '|';
        else if (code == '*') c = static_cast<char>(MT_CENTRED_DOT);
    }
}

}  // namespace

std::string make_formula(std::string_view formula, const ParameterLetters& letters,
                         const ParameterValues& values) {
    std::string text = "(" + convert_plain_formula(formula, letters, values) + ")";
    remove_zero_exponents(text);
    remove_zero_terms(text);
    text = space_and_drop_ones(text);
    finish(text);
    return text;
}

std::string make_formula(std::string_view formula) {
    return make_formula(formula, ParameterLetters{}, ParameterValues{});
}

}  // namespace qx::mathtext
