// Fuzz target: the formula parser and the expression engine behind it. The input is a formula
// in math text, then a zero byte and a binding text ("x=1.5,y=2"); it is handled as
// `qxtool formula` handles it: parsed, bound and evaluated, then parsed again, simplified and
// printed back.
#include "expr/expr.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qx::fuzz::TwoParts input = qx::fuzz::split_at_zero(qx::fuzz::as_text(data, size));
    qx::expr::FormulaContext context;
    qx::expr::ExprTree tree = qx::expr::parse_formula(context, input.first);
    const bool syntax_error = context.syntax_error || input.first.empty();
    if (!syntax_error) {
        qx::expr::bind_formula_variables(context, input.second);
        qx::expr::evaluate_tree(context, *tree);
    }
    qx::expr::free_formula_tree(tree);
    if (syntax_error) return 0;

    qx::expr::ExprTree printed_tree = qx::expr::parse_formula(context, input.first);
    qx::expr::simplify_tree(printed_tree);
    std::string printed;
    qx::expr::print_formula(*printed_tree, printed);
    qx::expr::free_formula_tree(printed_tree);
    return 0;
}
