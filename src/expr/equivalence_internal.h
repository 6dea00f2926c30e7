// Private pieces shared by the equivalence tests: the working copy of a text, the letters a
// text uses, the constant scan and the comparison of interval texts and unions.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/equivalence.h"
#include "expr/expr_node.h"

namespace qx::expr::equivalence {

// The text with the relations typed from the keyboard read as their signs: <= and =< as ≤,
// >= and => as ≥, != and <> as ≠.
std::string with_typed_relations(std::string_view text);

// The text without its leading protected region, copied as into a working buffer of
// `buffer_bytes` bytes (the terminator included), its typed relations read as their signs;
// nothing when it does not fit, so that an over-long text compares as false. Every
// comparison that reads relations, equations or lists takes its texts so.
std::optional<std::string> working_text(std::string_view text, std::size_t buffer_bytes);
// The same text as a view into `text`, for readers that do not change it.
std::optional<std::string_view> working_view(std::string_view text, std::size_t buffer_bytes);

// Which formula variables the letters of a text name (upper and lower case alike).
using LetterSet = std::array<bool, kVariableCount>;
void note_letters(std::string_view text, LetterSet& letters);

// One constant sub-formula found by the constant scan: where it stands and its value.
struct Constant {
    std::size_t start = 0;
    std::size_t end = 0;
    double value = 0.0;
};

// The first constant sub-formula at or after `pos` that has a value, or nothing.
std::optional<Constant> next_constant(FormulaContext& context, std::string_view text, std::size_t pos);

// The constant sub-formulas of a text in order, each with a value. A stretch that reads as a
// number but has no value (a lone minus sign, a division by zero) is passed over and the
// scan goes on after it. Gives nothing when more than `limit` constants are found.
std::optional<std::vector<Constant>> scan_constants(FormulaContext& context, std::string_view text,
                                                    std::size_t limit);

// Whether the two texts hold the same constants in the same order (none in both is the same).
// What stands outside a point, a matrix or the intervals of an answer is compared so, so that
// a stray number after the closing bracket is not passed over.
bool same_constants_in_order(FormulaContext& context, std::string_view first, std::string_view second);

// sameintervals on texts already stripped: their blanks are removed and their intervals read
// and merged.
bool same_interval_texts(FormulaContext& context, std::string first, std::string second);

// One interval from lo to hi; the opener '(' or '[', the closer ')' or ']'.
struct Interval {
    double lo;
    char opener;
    double hi;
    char closer;
};

// Whether the two lists of intervals, each joined into a union, describe the same set.
bool same_unions(const std::vector<Interval>& first, const std::vector<Interval>& second);

}  // namespace qx::expr::equivalence
