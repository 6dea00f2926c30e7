// Construction and release of expression-tree nodes.
#include "expr/expr_node.h"

#include <new>

#include "platform/errors.h"

namespace qx::expr {

void NodeDeleter::operator()(ExprNode* node) const noexcept {
    if (node->pooled)
        node->~ExprNode();
    else
        delete node;
}

ExprTree make_heap_node() {
    try {
        return ExprTree(new ExprNode());
    } catch (const std::bad_alloc&) {
        throw FatalError("Out of memory.");
    }
}

ExprTree make_node(NodeKind kind, ExprTree left, ExprTree right, NodePool* pool) {
    ExprTree node = new_node(pool);
    node->kind = kind;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

ExprTree make_numeral(double value, NodePool* pool) {
    ExprTree node = new_node(pool);
    node->kind = NodeKind::numeral;
    node->value = value;
    return node;
}

ExprTree make_constant(double value, NodePool* pool) {
    ExprTree node = new_node(pool);
    node->kind = NodeKind::named_value;
    node->value = value;
    return node;
}

ExprTree make_variable(int slot, NodePool* pool) {
    ExprTree node = new_node(pool);
    node->kind = NodeKind::named_value;
    node->variable = slot;
    return node;
}

bool is_trigonometric(NodeKind kind) {
    const int code = static_cast<int>(kind);
    return code >= static_cast<int>(NodeKind::sin) && code <= static_cast<int>(NodeKind::csc) &&
           code % 2 == 0;
}

bool is_named_function(NodeKind kind) {
    const int code = static_cast<int>(kind);
    if (kind == NodeKind::ln || kind == NodeKind::log) return true;
    return code >= static_cast<int>(NodeKind::sin) && code <= static_cast<int>(NodeKind::arccsc) &&
           code % 2 == 0;
}

bool takes_one_operand(NodeKind kind) {
    return kind == NodeKind::factorial || kind == NodeKind::absolute_value || kind == NodeKind::square_root ||
           (static_cast<int>(kind) >= static_cast<int>(NodeKind::ln) &&
            static_cast<int>(kind) <= static_cast<int>(NodeKind::arccsc));
}

bool is_numeral(const ExprNode* node) {
    return node && node->kind == NodeKind::numeral;
}

void free_formula_tree(ExprTree& tree) {
    if (!tree) return;
    free_formula_tree(tree->left);
    free_formula_tree(tree->right);
    tree.reset();
}

}  // namespace qx::expr
