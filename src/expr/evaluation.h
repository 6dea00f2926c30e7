// Private pieces of evaluation shared between the node evaluator and the integration.
#pragma once

#include <optional>

#include "expr/formula_context.h"

namespace qx::expr {

// Where a node's value lives: its formula variable's slot, or its own value field.
inline double node_value(const FormulaContext& context, const ExprNode& node) {
    return node.variable >= 0 ? context.variables[static_cast<std::size_t>(node.variable)]
                              : node.value;
}

// The value of a definite integral by adaptive quadrature, or no value when a limit is
// undefined or the integral does not settle (it diverges, or its integrand has no values on a
// stretch of the range). A limit of ∞ or −∞ is infinite. The variable of integration gets its
// former value back afterwards.
std::optional<double> integrate(FormulaContext& context, ExprNode& integral);

}  // namespace qx::expr
