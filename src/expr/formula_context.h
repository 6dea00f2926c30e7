// The state the expression engine shares between parsing and evaluation: the formula
// variables a..z and the two flags through which the engine reports its failures.
#pragma once

#include <array>

#include "expr/expr_node.h"

namespace qx::expr {

// A formula variable holding this value has no value; evaluating it is undefined.
inline constexpr double kUndefinedMarker = -100000.2345;

struct FormulaContext {
    FormulaContext() { variables.fill(kUndefinedMarker); }

    // One slot per letter; upper and lower case name the same slot. Every tree's variable
    // nodes read these slots, so a tree follows whatever the table holds when it is evaluated.
    std::array<double, kVariableCount> variables;
    // Set by the first step of an evaluation that has no value; the result is then 0.
    bool undefined = false;
    // Set by `parse_formula` (and `evaluate_formula`) when the text is not a formula.
    bool syntax_error = false;
};

}  // namespace qx::expr
