// Small readers of formula text shared by the parser and the argument-extent rules: blanks,
// letters, and the closers of fractions and absolute-value bars.
#pragma once

#include <string_view>

#include "mathtext/codes.h"

namespace qx::expr {

using mathtext::Code;
using mathtext::code_at;

inline bool is_blank(Code c) {
    return c == 9 || c == 10 || c == 13 || c == ' ';
}
inline bool is_digit(Code c) {
    return c >= '0' && c <= '9';
}
inline bool is_letter(Code c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// The formula variable a letter names: 0 for a or A ... 25 for z or Z.
inline int letter_slot(Code c) {
    return (c >= 'a' ? c - 'a' : c - 'A');
}

// The text up to its first 0: a math text ends there. A plain loop, as formulas are short.
inline std::string_view up_to_end(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\0') ++end;
    return text.substr(0, end);
}

inline int skip_blanks(std::string_view text, int pos) {
    while (is_blank(code_at(text, pos))) ++pos;
    return pos;
}

// For the fraction 0x1D 0xDB num 0xDD '/' 0xDB den 0xDD starting at pos, the index of the
// denominator's 0xDD, or -1 when a group is missing or unclosed.
int fraction_close(std::string_view text, int pos);

// For the radical 0x40 0xFB radicand 0xFD starting at pos, the index of its 0xFD, or -1.
int radicand_close(std::string_view text, int pos);

// For the bar '|' at pos, the first '|' after it at bracket depth 0, or -1.
int closing_bar(std::string_view text, int pos);

// The end of a function's argument starting at `start` (blanks before it skipped): one
// bracketed group, fraction, radical or bar pair, or a run of digits, points, pi, letters and
// superscripts, with an inner function taking its own argument. For the trigonometric
// functions a degree sign ends the run. An exponent after a bracketed argument is left out:
// it applies to the function's value. -1 when a structure inside is not closed.
int argument_end(std::string_view text, int start, bool trigonometric);

}  // namespace qx::expr
