// The seven passes that tidy a formula tree for display. Each walks the tree post-order and
// may replace a node through the handle that holds it; what a pass drops is released.
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "expr/expr.h"

namespace qx::expr {

namespace {

constexpr double kTolerance = 1e-7;

bool near(double value, double target) {
    return std::fabs(value - target) <= kTolerance;
}

bool is_numeral_near(const ExprTree& tree, double target) {
    return is_numeral(tree.get()) && near(tree->value, target);
}

bool is_kind(const ExprNode* node, NodeKind kind) {
    return node && node->kind == kind;
}

template <typename Pass>
void post_order(ExprTree& tree, Pass&& pass) {
    if (!tree) return;
    post_order(tree->left, pass);
    post_order(tree->right, pass);
    pass(tree);
}

// Replaces the node by one of its operands; the node and its other operand are released.
void keep_operand(ExprTree& tree, ExprTree ExprNode::*operand) {
    ExprTree kept = std::move((*tree).*operand);
    tree = std::move(kept);
}

void replace_by_numeral(ExprTree& tree, double value) {
    tree = make_numeral(value);
}

// Pass 1: x¹ is x and x⁰ is 1.
void fold_power(ExprTree& tree) {
    if (tree->kind != NodeKind::power) return;
    if (is_numeral_near(tree->right, 1.0))
        keep_operand(tree, &ExprNode::left);
    else if (is_numeral_near(tree->right, 0.0))
        replace_by_numeral(tree, 1.0);
}

// Folding a result that has no finite value would only hide the overflow, so it stays.
void fold_to(ExprTree& tree, double value) {
    if (std::isfinite(value)) replace_by_numeral(tree, value);
}

// Passes 2 and 7: numbers are folded and a product's numeral moves to the left, where a
// coefficient 1 disappears and nested coefficients merge: 2·(3·x) is 6·x.
void fold_numbers(ExprTree& tree) {
    ExprNode& node = *tree;
    if (node.kind == NodeKind::sum && is_numeral(node.left.get()) && is_numeral(node.right.get())) {
        fold_to(tree, node.left->value + node.right->value);
        return;
    }
    if (node.kind == NodeKind::difference && is_numeral(node.left.get()) &&
        is_numeral(node.right.get())) {
        fold_to(tree, node.left->value - node.right->value);
        return;
    }
    if (node.kind != NodeKind::product) return;
    if (is_numeral(node.right.get())) std::swap(node.left, node.right);
    if (!is_numeral(node.left.get())) return;
    const double coefficient = node.left->value;
    if (near(coefficient, 1.0)) {
        keep_operand(tree, &ExprNode::right);
    } else if (is_numeral(node.right.get())) {
        fold_to(tree, coefficient * node.right->value);
    } else if (is_kind(node.right.get(), NodeKind::product) && is_numeral(node.right->left.get())) {
        const double merged = coefficient * node.right->left->value;
        if (!std::isfinite(merged)) return;
        node.right->left->value = merged;
        keep_operand(tree, &ExprNode::right);
    }
}

// Pass 3: a product with the coefficient 0 is 0.
void fold_zero_product(ExprTree& tree) {
    if (tree->kind == NodeKind::product && is_numeral_near(tree->left, 0.0)) {
        replace_by_numeral(tree, 0.0);
    }
}

// Pass 4: 0 + x and x + 0 are x.
void fold_zero_sum(ExprTree& tree) {
    if (tree->kind != NodeKind::sum) return;
    if (is_numeral_near(tree->left, 0.0))
        keep_operand(tree, &ExprNode::right);
    else if (is_numeral_near(tree->right, 0.0))
        keep_operand(tree, &ExprNode::left);
}

// The numeral that leads a fraction's numerator or denominator: the numeral itself or the
// left operand of a product.
ExprNode* coefficient_of(ExprNode* node) {
    if (is_numeral(node)) return node;
    if (is_kind(node, NodeKind::product) && is_numeral(node->left.get())) return node->left.get();
    return nullptr;
}

// Only coefficients whose remainder is within the tolerance count as whole (−2.5 does not),
// and only those a 16-bit integer holds are reduced, so no value changes.
bool is_whole_coefficient(double value) {
    return std::fabs(std::fmod(value, 1.0)) <= kTolerance && value >= -32768.0 && value < 32768.0;
}

// Pass 5, fractions: 6/8 is 3/4, 4x/(6y) is 2x/(3y), and a denominator 1 disappears.
void reduce_fraction(ExprTree& tree) {
    ExprNode* numerator = coefficient_of(tree->left.get());
    ExprNode* denominator = coefficient_of(tree->right.get());
    if (!numerator || !denominator) return;
    if (!is_whole_coefficient(numerator->value) || !is_whole_coefficient(denominator->value))
        return;
    int u = static_cast<int>(numerator->value);
    int v = static_cast<int>(denominator->value);
    // A zero denominator stays as written; the quotient has no value to keep.
    if (v == 0) return;
    const int g = std::gcd(std::abs(u), std::abs(v));
    u /= g;
    v /= g;
    if (v < 0) {
        u = -u;
        v = -v;
    }
    numerator->value = u;
    denominator->value = v;
    if (is_numeral_near(tree->right, 1.0)) keep_operand(tree, &ExprNode::left);
}

// Pass 5, roots: √9 is 3; √8 stays.
void reduce_root(ExprTree& tree) {
    if (!is_numeral(tree->left.get()) || !(tree->left->value > 0.0)) return;
    const double root = std::sqrt(tree->left->value);
    if (std::fmod(root, 1.0) < kTolerance) replace_by_numeral(tree, root);
}

void reduce_fraction_or_root(ExprTree& tree) {
    if (tree->kind == NodeKind::quotient)
        reduce_fraction(tree);
    else if (tree->kind == NodeKind::square_root)
        reduce_root(tree);
}

// The negative numeral that makes the right operand of a sum a subtraction, if any:
// x + (−3), x + (−2)·y, x + (−3)/4 and x + ((−3)/4)·y.
ExprNode* negative_lead(ExprNode* right) {
    ExprNode* candidate = nullptr;
    if (is_numeral(right)) {
        candidate = right;
    } else if (is_kind(right, NodeKind::product) || is_kind(right, NodeKind::quotient)) {
        candidate = right->left.get();
        if (is_kind(right, NodeKind::product) && is_kind(candidate, NodeKind::quotient)) {
            candidate = candidate->left.get();
        }
    }
    return is_numeral(candidate) && candidate->value < 0.0 ? candidate : nullptr;
}

// Pass 6: added negative terms become subtractions.
void make_difference(ExprTree& tree) {
    if (tree->kind != NodeKind::sum) return;
    ExprNode* lead = negative_lead(tree->right.get());
    if (!lead) return;
    lead->value = -lead->value;
    tree->kind = NodeKind::difference;
}

}  // namespace

void simplify_tree(ExprTree& root) {
    post_order(root, fold_power);
    post_order(root, fold_numbers);
    post_order(root, fold_zero_product);
    post_order(root, fold_zero_sum);
    post_order(root, reduce_fraction_or_root);
    post_order(root, make_difference);
    post_order(root, fold_numbers);
}

}  // namespace qx::expr
