// Compilation of a tree into postfix steps and their evaluation over a block of points. The
// tree walk checks every operand (and the root) against the undefined marker and every result
// for being finite; the steps check every value they take or make the same way, so both agree.
// A point without a value carries 0 onwards, so that later steps compute only with numbers.
#include "expr/compiled_formula.h"

#include <algorithm>
#include <cmath>

#include "expr/formula_context.h"
#include "expr/node_arithmetic.h"

namespace qx::expr {

namespace {

using Lanes = std::array<double, kBlockPoints>;
using Flags = std::array<bool, kBlockPoints>;
using PointLoop = CompiledFormula::PointLoop;

constexpr double kNoRightOperand = 0.0;

bool is_leaf(const ExprNode& node) {
    return (node.kind == NodeKind::numeral || node.kind == NodeKind::named_value) && !node.left && !node.right;
}

bool takes_two_operands(NodeKind kind) {
    return kind == NodeKind::sum || kind == NodeKind::difference || kind == NodeKind::product ||
           kind == NodeKind::quotient || kind == NodeKind::power;
}

bool is_commutative(NodeKind kind) {
    return kind == NodeKind::sum || kind == NodeKind::product;
}

bool takes_one_operand(NodeKind kind) {
    return kind == NodeKind::factorial || kind == NodeKind::absolute_value || kind == NodeKind::square_root ||
           (static_cast<int>(kind) >= static_cast<int>(NodeKind::ln) &&
            static_cast<int>(kind) <= static_cast<int>(NodeKind::arccsc));
}

// A value the tree walk would refuse as an operand or a result.
inline bool unusable(double value) {
    return !std::isfinite(value) || value == kUndefinedMarker;
}

// Keeps a result where it is usable; elsewhere the point has no value and carries 0.
inline void settle(double result, double& slot, bool& undefined) {
    const bool bad = unusable(result);
    undefined = undefined || bad;
    slot = bad ? 0.0 : result;
}

// A variable's values as operands: the undefined marker leaves the point without a value.
void read_variable(const Lanes& letters, int count, Lanes& out, Flags& undefined) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const double value = letters[i];
        const bool unbound = value == kUndefinedMarker;
        undefined[i] = undefined[i] || unbound;
        out[i] = unbound ? 0.0 : value;
    }
}

// Each kind's arithmetic as a loop of its own. Points without a value are skipped where the
// arithmetic could take a branch on its operands; sums, differences and products need no such
// care, as every operand is a number.
template <NodeKind kKind>
void each_point(double* operand, const double* right, std::size_t stride, int count, bool* undefined) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        if (!undefined[i]) settle(compute_node(kKind, operand[i], right[i * stride]), operand[i], undefined[i]);
}

template <typename Arithmetic>
void every_point(double* operand, const double* right, std::size_t stride, int count, bool* undefined,
                 Arithmetic arithmetic) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        settle(arithmetic(operand[i], right[i * stride]), operand[i], undefined[i]);
}

template <>
void each_point<NodeKind::sum>(double* operand, const double* right, std::size_t stride, int count,
                               bool* undefined) {
    every_point(operand, right, stride, count, undefined, [](double x, double y) { return x + y; });
}

template <>
void each_point<NodeKind::difference>(double* operand, const double* right, std::size_t stride, int count,
                                      bool* undefined) {
    every_point(operand, right, stride, count, undefined, [](double x, double y) { return x - y; });
}

template <>
void each_point<NodeKind::product>(double* operand, const double* right, std::size_t stride, int count,
                                   bool* undefined) {
    every_point(operand, right, stride, count, undefined, [](double x, double y) { return x * y; });
}

template <NodeKind... kKinds>
constexpr std::array<PointLoop, 256> point_loops() {
    std::array<PointLoop, 256> loops{};
    ((loops[static_cast<std::size_t>(kKinds)] = &each_point<kKinds>), ...);
    return loops;
}

// The loop of every operator and function kind, by its code.
constexpr std::array<PointLoop, 256> kPointLoops =
    point_loops<NodeKind::sum, NodeKind::difference, NodeKind::product, NodeKind::quotient, NodeKind::power,
                NodeKind::factorial, NodeKind::absolute_value, NodeKind::square_root, NodeKind::ln, NodeKind::log,
                NodeKind::exp, NodeKind::sin, NodeKind::cos, NodeKind::tan, NodeKind::cot, NodeKind::sec,
                NodeKind::csc, NodeKind::arcsin, NodeKind::arccos, NodeKind::arctan, NodeKind::arccot,
                NodeKind::arcsec, NodeKind::arccsc>();

PointLoop loop_of(NodeKind kind) {
    const auto code = static_cast<std::size_t>(kind);
    return code < kPointLoops.size() ? kPointLoops[code] : nullptr;
}

}  // namespace

bool CompiledFormula::compile(const ExprNode& root) {
    step_count_ = 0;
    slots_read_ = 0;
    never_defined_ = false;
    return append(root);
}

// Numbers meet in three ways: a function after a number, a number taken by an operator whose
// left operand is a number, and a stacked right operand that is a number (which the operator
// then takes as its own, folding again when the left one is a number too).
bool CompiledFormula::fold(const Step& step) {
    if (step_count_ == 0) return false;
    Step& last = steps_[static_cast<std::size_t>(step_count_ - 1)];
    if (last.op != Op::push_number) return false;
    double result;
    switch (step.op) {
        case Op::apply_function: result = compute_node(step.kind, last.number, kNoRightOperand); break;
        case Op::with_number: result = compute_node(step.kind, last.number, step.number); break;
        case Op::with_stacked: {
            const Step right = last;
            --step_count_;
            return add({Op::with_number, step.kind, step.loop, -1, right.number});
        }
        default: return false;
    }
    if (unusable(result)) {
        never_defined_ = true;
        result = 0.0;
    }
    last.number = result;
    return true;
}

bool CompiledFormula::add(const Step& step) {
    if (fold(step)) return true;
    if (step_count_ == kStepRoom) return false;
    steps_[static_cast<std::size_t>(step_count_++)] = step;
    return true;
}

// A numeral or constant equal to the undefined marker leaves every point without a value.
bool CompiledFormula::append_leaf(const ExprNode& leaf, Op variable_op, Op number_op, NodeKind kind) {
    const PointLoop loop = variable_op == Op::push_variable ? nullptr : loop_of(kind);
    if (leaf.variable >= 0) {
        if (leaf.variable >= kVariableCount) return false;
        slots_read_ |= 1u << leaf.variable;
        return add({variable_op, kind, loop, leaf.variable, 0.0});
    }
    if (leaf.value == kUndefinedMarker) never_defined_ = true;
    return add({number_op, kind, loop, -1, leaf.value});
}

bool CompiledFormula::append(const ExprNode& node) {
    if (is_leaf(node)) return append_leaf(node, Op::push_variable, Op::push_number, node.kind);
    // An operator node reads its own value field only; one bound to a variable is left to the
    // tree walk, as is every kind the steps do not know.
    if (node.variable >= 0) return false;
    if (takes_two_operands(node.kind)) {
        if (!node.left || !node.right) return false;
        const ExprNode* left = node.left.get();
        const ExprNode* right = node.right.get();
        // x + y and x·y are y + x and y·x exactly, so a leaf on the left can be taken last.
        if (is_leaf(*left) && !is_leaf(*right) && is_commutative(node.kind)) std::swap(left, right);
        if (!append(*left)) return false;
        if (is_leaf(*right)) return append_leaf(*right, Op::with_variable, Op::with_number, node.kind);
        if (!append(*right)) return false;
        return add({Op::with_stacked, node.kind, loop_of(node.kind), -1, 0.0});
    }
    if (takes_one_operand(node.kind)) {
        if (!node.left || node.right) return false;
        if (!append(*node.left)) return false;
        return add({Op::apply_function, node.kind, loop_of(node.kind), -1, 0.0});
    }
    return false;
}

void CompiledFormula::evaluate(const PointBlock& points, PointValues& out) const {
    const int count = points.count;
    if (never_defined_) {
        std::fill_n(out.value.begin(), count, 0.0);
        std::fill_n(out.defined.begin(), count, false);
        return;
    }
    std::array<Lanes, kStackRoom> stack;
    Lanes operand;
    Flags undefined{};
    std::size_t top = 0;  // the number of values on the stack
    for (int s = 0; s < step_count_; ++s) {
        const Step& step = steps_[static_cast<std::size_t>(s)];
        const double* right = operand.data();
        std::size_t stride = 1;
        switch (step.op) {
            case Op::push_variable:
                read_variable(points.letters[static_cast<std::size_t>(step.variable)], count, stack[top++], undefined);
                continue;
            case Op::push_number:
                std::fill_n(stack[top++].begin(), count, step.number);
                continue;
            case Op::apply_function:
                right = &kNoRightOperand;
                stride = 0;
                break;
            case Op::with_stacked: right = stack[--top].data(); break;
            case Op::with_variable:
                read_variable(points.letters[static_cast<std::size_t>(step.variable)], count, operand, undefined);
                break;
            case Op::with_number:
                right = &step.number;
                stride = 0;
                break;
        }
        step.loop(stack[top - 1].data(), right, stride, count, undefined.data());
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        out.value[i] = stack[0][i];
        out.defined[i] = !undefined[i];
    }
}

}  // namespace qx::expr
