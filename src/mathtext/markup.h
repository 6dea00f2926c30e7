// The markup preprocessor: rewrites the TeX-like markup of problem texts ("$...$" formulas,
// "$$...$$" plain formulas, braces, "^" and "_", "&" and backslash escapes for symbols,
// colours and structures) into math text. Every group, structure argument and formula is
// preprocessed by a nested call before it is inserted. Errors are fatal and name the source
// line of the store assignment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "mathtext/codes.h"

namespace qx::mathtext {

// An inline formula, already preprocessed, parsed, simplified and printed back as math text;
// nothing when the text is not a formula. The caller supplies the expression engine.
using FormulaTypesetter = std::function<std::optional<std::string>(std::string_view formula)>;

// The values of the algorithm's parameter variables a..z.
using ParameterVariables = std::array<double, 26>;

struct MarkupSources {
    // Empty when the algorithm has no paramtype variable: "\a" is then an error.
    const ParameterVariables* parameters = nullptr;
    // Empty: an inline formula is inserted as preprocessed.
    FormulaTypesetter typeset;
};

enum class MarkupOutcome {
    Done,
    // Some step made a text longer than a math text may be; the text is left unchanged and
    // the caller reports it as it reports any text that is too long.
    TooLong,
};

// Rewrites `text` in place into math text. Throws qx::FatalError with "Line %d: ..." (line
// being `line`) for every markup error.
MarkupOutcome preprocess_markup(std::string& text, int line, const MarkupSources& sources);

// Escape codes: positive, the math-text code the escape stands for; 0, a parameter variable;
// negative, a command; kUnknownEscape for a name the table does not hold.
inline constexpr std::int16_t kUnknownEscape = -1;
inline constexpr std::int16_t kEscapeProtect = -59;
inline constexpr std::int16_t kEscapeBlue = -58;
inline constexpr std::int16_t kEscapeGreen = -57;
inline constexpr std::int16_t kEscapeRed = -56;
inline constexpr std::int16_t kEscapeVert = -55;
inline constexpr std::int16_t kEscapeOver = -54;
inline constexpr std::int16_t kEscapeMatrix = -53;
inline constexpr std::int16_t kEscapeSqrt = -52;
inline constexpr std::int16_t kEscapeInt = -51;
inline constexpr std::int16_t kEscapeLim = -50;

// The code of an escape name (binary search of the escape table).
std::int16_t lookup_escape(std::string_view name);

// The position of the "}" that matches the "{" at `open`; every brace counts, escaped ones
// too. Throws "Line %d: Unmatched {: %s" when the text ends first.
std::size_t find_group_end(std::string_view text, std::size_t open, int line);

// A parameter value as "\x" writes it (rounded, halves up) or, with decimals, as "\x:d"
// writes it (fixed-point, trailing zeros and a trailing point removed).
std::string format_parameter(double value);
std::string format_parameter(double value, int decimals);

}  // namespace qx::mathtext
