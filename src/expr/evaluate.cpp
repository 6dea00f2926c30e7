// Evaluation of an expression tree under the formula variables. Every domain problem makes the
// result undefined (flag set, value 0); nothing here stops the program.
#include <cmath>
#include <optional>

#include "expr/evaluation.h"
#include "expr/node_arithmetic.h"
#include "expr/expr.h"

namespace qx::expr {

namespace {

bool keeps_its_value(NodeKind kind) {
    return kind == NodeKind::numeral || kind == NodeKind::named_value || kind == NodeKind::limits;
}

// Evaluates one operand; false when the evaluation has become undefined.
bool evaluate_operand(FormulaContext& context, ExprNode* operand);

void evaluate_node(FormulaContext& context, ExprNode& node) {
    if (context.undefined) return;
    if (node.kind != NodeKind::integral && !evaluate_operand(context, node.left.get())) return;
    if (!evaluate_operand(context, node.right.get())) return;
    if (keeps_its_value(node.kind)) return;

    double result;
    if (node.kind == NodeKind::integral) {
        result = integrate(context, node).value_or(arithmetic::kNoValue);
    } else {
        const double x = node.left ? node_value(context, *node.left) : 0.0;
        const double y = node.right ? node_value(context, *node.right) : 0.0;
        result = compute_node(node.kind, x, y, context.factorials);
    }
    // An infinite or invalid result has no value either, whatever produced it.
    if (!std::isfinite(result)) {
        context.undefined = true;
        return;
    }
    node.value = result;
}

bool evaluate_operand(FormulaContext& context, ExprNode* operand) {
    if (!operand) return true;
    evaluate_node(context, *operand);
    if (context.undefined) return false;
    if (node_value(context, *operand) == kUndefinedMarker) {
        context.undefined = true;
        return false;
    }
    return true;
}

}  // namespace

double evaluate_tree(FormulaContext& context, ExprNode& root) {
    context.undefined = false;
    evaluate_node(context, root);
    // A formula that is one unbound variable has no value either.
    if (!context.undefined && node_value(context, root) == kUndefinedMarker)
        context.undefined = true;
    return context.undefined ? 0.0 : node_value(context, root);
}

}  // namespace qx::expr
