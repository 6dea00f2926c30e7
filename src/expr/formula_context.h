// The state the expression engine shares between parsing and evaluation: the formula
// variables a..z and the two flags through which the engine reports its failures.
#pragma once

#include <array>
#include <cstdint>

#include "expr/expr_node.h"

namespace qx::expr {

// A formula variable holding this value has no value; evaluating it is undefined.
inline constexpr double kUndefinedMarker = -100000.2345;

// How far the factorial has values. `evaluate` and every built-in but the comparisons stop at
// 13!, the language's limit; the comparisons of formulas by value take factorials up to 170!
// (the largest a double holds), so that (n + 20)!/(n + 19)! has test points where it has values.
enum class FactorialRange : std::uint8_t { evaluated, compared };

inline constexpr double largest_factorial(FactorialRange range) {
    return range == FactorialRange::compared ? 170.0 : 13.0;
}

struct FormulaContext {
    FormulaContext() { variables.fill(kUndefinedMarker); }

    // One slot per letter; upper and lower case name the same slot. Every tree's variable
    // nodes read these slots, so a tree follows whatever the table holds when it is evaluated.
    std::array<double, kVariableCount> variables;
    // Set by the first step of an evaluation that has no value; the result is then 0.
    bool undefined = false;
    // Set by `parse_formula` (and `evaluate_formula`) when the text is not a formula.
    bool syntax_error = false;
    // Set for the time of a comparison by ComparedFactorials.
    FactorialRange factorials = FactorialRange::evaluated;
};

// For its lifetime the context's factorials reach as far as a comparison takes them; the
// range before is restored after, so that a comparison inside another leaves it as it found it.
class ComparedFactorials {
public:
    explicit ComparedFactorials(FormulaContext& context) : context_(context), before_(context.factorials) {
        context.factorials = FactorialRange::compared;
    }
    ~ComparedFactorials() { context_.factorials = before_; }
    ComparedFactorials(const ComparedFactorials&) = delete;
    ComparedFactorials& operator=(const ComparedFactorials&) = delete;

private:
    FormulaContext& context_;
    FactorialRange before_;
};

}  // namespace qx::expr
