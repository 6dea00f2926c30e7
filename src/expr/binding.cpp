// Binding the formula variables from a text such as x=1.231,y=1.312, and evaluating one
// formula text under such a binding.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "expr/expr.h"
#include "expr/formula_text.h"
#include "platform/decimal_text.h"

namespace qx::expr {

namespace {

// Standard decimal conversion: an optional sign, digits with an optional point, an optional
// exponent; the longest such prefix counts and anything else reads as 0.
double decimal_prefix_value(std::string_view text) {
    std::size_t start = 0;
    if (!text.empty() && text[0] == '+') start = 1;  // the reader takes a minus sign only
    double value = 0.0;
    platform::read_decimal(text.data() + start, text.data() + text.size(), value);
    return std::isfinite(value) ? value : 0.0;
}

void bind_item(FormulaContext& context, std::string_view item) {
    // An item that does not start with a letter and '=' binds nothing.
    if (item.size() < 2 || !is_letter(static_cast<Code>(item[0])) || item[1] != '=') return;
    const int slot = letter_slot(static_cast<Code>(item[0]));
    context.variables[static_cast<std::size_t>(slot)] = decimal_prefix_value(item.substr(2));
}

}  // namespace

void bind_formula_variables(FormulaContext& context, std::string& binding) {
    context.variables.fill(kUndefinedMarker);
    std::erase_if(binding, [](char c) { return is_blank(static_cast<Code>(c)); });
    std::string_view rest = binding;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        bind_item(context, rest.substr(0, comma));
        if (comma == rest.npos) break;
        rest.remove_prefix(comma + 1);
    }
}

double evaluate_formula(FormulaContext& context, std::string_view formula, std::string& binding) {
    context.undefined = false;
    if (formula.empty() || formula[0] == '\0') {
        context.syntax_error = true;
        return 0.0;
    }
    ExprTree tree = parse_formula(context, formula);
    double value = 0.0;
    if (!context.syntax_error) {
        bind_formula_variables(context, binding);
        value = evaluate_tree(context, *tree);
    }
    free_formula_tree(tree);
    return value;
}

}  // namespace qx::expr
