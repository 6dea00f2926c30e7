// The number and text routines with which algorithms build problem texts: integer fractions,
// continued-fraction approximations, rounding, significant-digit formatting, random choices,
// substring editing, partner matching, the number finder and the formula formatter
// `makeformula`, which turns a plain template into typeset math text with the problem's
// integer parameters substituted. Texts are math text; results hold at most max_text_codes codes
// once the caller has checked their length.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "mathtext/codes.h"
#include "platform/random.h"

namespace qx::mathtext {

// Numbers and fractions.

// The integer below x + 0.5 (halves round up), kept to 16 bits; a value that is not a finite
// number gives 0.
std::int16_t round_half_up(double x);
// Never negative; with one argument 0, the absolute value of the other.
int greatest_common_divisor(int a, int b);
// The reduced fraction a/b: an integer when the denominator reduces to 1, "a/b" when
// `separator` is "/", else a stacked fraction; the empty text when b is 0.
std::string fraction_text(int a, Code separator, int b);
// n in the alternate digit glyphs 0x10..0x19 (a minus sign stays a plain minus).
std::string alternate_digits(int n);
// x to n significant digits: "0" below 0.0000001, else fixed-point with as many decimals as
// the digits need, or the integer part when it alone has n digits or more.
std::string format_significant(double x, int n);
// The best rational approximation of x from its continued fraction, written as a stacked
// fraction, or an integer when the denominator is 1.
std::string convergent_text(double x);

// Random choices, all drawn from the run's one generator.

// A random integer between a and b inclusive, in either order.
int random_between(RandomGenerator& random, int a, int b);
// A random member of the integer set -100..100 given by its 201 flags; 1000 when it is empty.
int random_member(RandomGenerator& random, std::span<const bool, 201> members);
// Writes a random arrangement of 1..n into the first n elements.
void random_permutation(RandomGenerator& random, std::span<std::int16_t> elements, int n);

// Substring editing. Positions count from 0; an invalid position or count leaves the text
// unchanged (or gives the empty text).

std::string copy_codes(std::string_view text, int index, int count);
// Whether `source` was inserted: nothing happens for an empty source or an index outside
// 0..length.
bool insert_codes(std::string& target, std::string_view source, int index);
void delete_codes(std::string& text, int index, int count);
void remove_spaces(std::string& text);
// Replaces every occurrence of `old_text`, left to right, continuing after each inserted
// replacement; nothing for an empty `old_text`.
void replace_all(std::string& target, std::string_view old_text, std::string_view new_text);
// The partner of the opener (closer) `code` at pos by pair matching, or -1.
int match_opener(std::string_view text, Code code, int pos);
int match_closer(std::string_view text, Code code, int pos);

// The number finder.

// Evaluates an expression text collected by the finder; no value for a syntax error or an
// undefined result. The caller supplies the expression engine.
using NumberEvaluator = std::function<std::optional<double>(std::string_view expression)>;

// The value of x when no number was found or the expression has no value.
inline constexpr double kNoNumberValue = -100000.2345;

struct FoundNumber {
    int start = 0;  // where the expression starts
    int end = 0;    // one past its last code; equal to start when there is no number
    double value = kNoNumberValue;
};

// The first numeric expression in `text` at or after `from`: digits, operators, brackets,
// fractions, roots, exponents, the constants and the function names.
FoundNumber find_number(std::string_view text, int from, const NumberEvaluator& evaluate);
// The text with its first numeric expression replaced by its value to 4 significant digits;
// unchanged when it has none.
std::string present_number(std::string_view text, const NumberEvaluator& evaluate);

// The formula formatter.

// The letters that stand for parameters, flagged by code, and the parameter values of a..z
// (a letter and its capital share one value).
using ParameterLetters = std::array<bool, 256>;
using ParameterValues = std::array<std::int16_t, 26>;

// The divide sign of the plain notation; it becomes the division sign of math text.
inline constexpr Code kPlainDivide = 0xDE;

// The first stage of makeformula: the plain template converted into math text, with the
// parameters' values written in and the marks 0x01 (blank), 0x02 and 0x03 (absolute-value
// bars) still in place.
std::string convert_plain_formula(std::string_view formula, const ParameterLetters& letters,
                                  const ParameterValues& values);
// The template typeset: converted, zero exponents and zero terms removed, signs spaced,
// coefficients 1 dropped and the marks turned into their glyphs.
std::string make_formula(std::string_view formula, const ParameterLetters& letters,
                         const ParameterValues& values);
// The same for a template without parameters (display formulas of the markup).
std::string make_formula(std::string_view formula);

}  // namespace qx::mathtext
