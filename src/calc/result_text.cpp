// The calculator's result text: a formula's value printed in the form its size calls for, or
// the message saying why there is no value.
#include <cmath>
#include <cstdio>

#include "calc/calc.h"
#include "expr/expr.h"

namespace qx::calc {

std::string format_value(double value) {
    const double size = std::fabs(value);
    const char* format = "%e";
    if (size > 0.01 && size < 1000000.0) {
        format = "%6f";
    } else if (size > 0.00001 && size <= 0.01) {
        format = "%9f";
    }
    // The longest form, "%e" of a negative value with a three-digit exponent, takes 14.
    char text[Calculator::kResultSize * 2];
    std::snprintf(text, sizeof text, format, value);
    std::string result(text);
    if (result.size() >= Calculator::kResultSize) result.resize(Calculator::kResultSize - 1);
    return result;
}

// A formula of the calculator has no variables: every letter stays unbound.
std::string calculate(expr::FormulaContext& context, std::string_view formula) {
    std::string binding;
    const double value = expr::evaluate_formula(context, formula, binding);
    if (context.syntax_error) return kDoesNotMakeSense;
    if (context.undefined) return kInvalidOperation;
    return format_value(value);
}

}  // namespace qx::calc
