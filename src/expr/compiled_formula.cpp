// Compilation of a tree into postfix steps and their evaluation over a block of points. The
// tree walk checks every operand (and the root) against the undefined marker and every result
// for being finite; the steps check every value they take or make the same way, so both agree.
// A point without a value carries NaN onwards, which no step computes with.
#include "expr/compiled_formula.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "expr/formula_context.h"
#include "expr/node_arithmetic.h"

namespace qx::expr {

namespace {

using Lanes = std::array<double, kBlockPoints>;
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

// A value the tree walk would refuse as an operand or a result.
inline bool unusable(double value) {
    return !std::isfinite(value) || value == kUndefinedMarker;
}

// A point without a value carries NaN: sums, differences and products pass it on by
// themselves, and every other step passes it by without computing.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

inline double settled(double result) {
    return unusable(result) ? kNoValue : result;
}

// A variable's values as operands: the undefined marker leaves the point without a value.
void read_variable(const Lanes& letters, int count, double* out) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        out[i] = letters[i] == kUndefinedMarker ? kNoValue : letters[i];
}

// Sums, differences and products pass NaN on by themselves.
constexpr bool passes_nan_on(NodeKind kind) {
    return kind == NodeKind::sum || kind == NodeKind::difference || kind == NodeKind::product;
}

// Each kind's arithmetic as a loop of its own, for a right operand that differs from point to
// point (kStride 1) or is one number (kStride 0).
template <NodeKind kKind, std::size_t kStride>
    requires(!passes_nan_on(kKind))
void each_point(double* out, const double* left, const double* right, int count) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const double x = left[i];
        const double y = right[i * kStride];
        out[i] = std::isnan(x) || std::isnan(y) ? kNoValue : settled(compute_node(kKind, x, y));
    }
}

template <std::size_t kStride, typename Arithmetic>
void every_point(double* out, const double* left, const double* right, int count, Arithmetic arithmetic) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        out[i] = settled(arithmetic(left[i], right[i * kStride]));
}

template <NodeKind kKind, std::size_t kStride>
    requires(passes_nan_on(kKind))
void each_point(double* out, const double* left, const double* right, int count) {
    every_point<kStride>(out, left, right, count, [](double x, double y) {
        if constexpr (kKind == NodeKind::sum) return x + y;
        if constexpr (kKind == NodeKind::difference) return x - y;
        return x * y;
    });
}

// x² for x² - 1 and its kin, the commonest power: within the bounds where the overflow guard
// cannot refuse it, it is the product itself, as the power's own arithmetic makes it.
void square_points(double* out, const double* left, const double*, int count) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const double x = left[i];
        out[i] = std::isnan(x) ? x
                               : settled(std::fabs(x) < arithmetic::kGuardFreeBase ? x * x : arithmetic::power(x, 2.0));
    }
}

// The factorial as the comparisons take it, to 170! (the loop of the kind table stops at 13!).
void compared_factorial_points(double* out, const double* left, const double*, int count) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const double x = left[i];
        out[i] = std::isnan(x) ? x : settled(arithmetic::factorial(x, FactorialRange::compared));
    }
}

using LoopTable = std::array<PointLoop, 256>;

template <std::size_t kStride, NodeKind... kKinds>
constexpr LoopTable point_loops() {
    LoopTable loops{};
    ((loops[static_cast<std::size_t>(kKinds)] = &each_point<kKinds, kStride>), ...);
    return loops;
}

template <std::size_t kStride>
constexpr LoopTable kPointLoops =
    point_loops<kStride, NodeKind::sum, NodeKind::difference, NodeKind::product, NodeKind::quotient,
                NodeKind::power, NodeKind::factorial, NodeKind::absolute_value, NodeKind::square_root,
                NodeKind::ln, NodeKind::log, NodeKind::exp, NodeKind::sin, NodeKind::cos, NodeKind::tan,
                NodeKind::cot, NodeKind::sec, NodeKind::csc, NodeKind::arcsin, NodeKind::arccos,
                NodeKind::arctan, NodeKind::arccot, NodeKind::arcsec, NodeKind::arccsc>();

// The loop of an operator or function kind, by its code: for a right operand from the stack
// or a variable, or for one number (a function's right operand is the number 0).
PointLoop lane_loop(NodeKind kind) {
    const auto code = static_cast<std::size_t>(kind);
    return code < kPointLoops<1>.size() ? kPointLoops<1>[code] : nullptr;
}

PointLoop number_loop(NodeKind kind, double number = 0.0, FactorialRange factorials = FactorialRange::evaluated) {
    if (kind == NodeKind::power && number == 2.0) return &square_points;
    if (kind == NodeKind::factorial && factorials == FactorialRange::compared) return &compared_factorial_points;
    const auto code = static_cast<std::size_t>(kind);
    return code < kPointLoops<0>.size() ? kPointLoops<0>[code] : nullptr;
}

}  // namespace

bool CompiledFormula::compile(const ExprNode& root, FactorialRange factorials) {
    factorials_ = factorials;
    step_count_ = 0;
    slots_read_ = 0;
    never_defined_ = false;
    holds_factorial_ = false;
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
        case Op::apply_function: result = compute_node(step.kind, last.number, kNoRightOperand, factorials_); break;
        case Op::with_number: result = compute_node(step.kind, last.number, step.number, factorials_); break;
        case Op::with_stacked: {
            const Step right = last;
            --step_count_;
            return add({Op::with_number, step.kind, number_loop(step.kind, right.number), -1, right.number, -1});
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
    // A variable pushed only to be taken at once as a left operand is read by the step itself.
    if (step_count_ > 0 && step.op != Op::with_stacked && step.op != Op::push_variable && step.op != Op::push_number) {
        Step& last = steps_[static_cast<std::size_t>(step_count_ - 1)];
        if (last.op == Op::push_variable) {
            const int left = last.variable;
            last = step;
            last.left_variable = left;
            return true;
        }
    }
    if (step_count_ == kStepRoom) return false;
    steps_[static_cast<std::size_t>(step_count_++)] = step;
    return true;
}

// A numeral or constant equal to the undefined marker leaves every point without a value.
bool CompiledFormula::append_leaf(const ExprNode& leaf, Op variable_op, Op number_op, NodeKind kind) {
    const PointLoop loop = variable_op == Op::push_variable ? nullptr : lane_loop(kind);
    if (leaf.variable >= 0) {
        if (leaf.variable >= kVariableCount) return false;
        slots_read_ |= 1u << leaf.variable;
        return add({variable_op, kind, loop, leaf.variable, 0.0, -1});
    }
    if (leaf.value == kUndefinedMarker) never_defined_ = true;
    const PointLoop takes_number = number_op == Op::push_number ? nullptr : number_loop(kind, leaf.value);
    return add({number_op, kind, takes_number, -1, leaf.value, -1});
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
        return add({Op::with_stacked, node.kind, lane_loop(node.kind), -1, 0.0, -1});
    }
    if (takes_one_operand(node.kind)) {
        if (!node.left || node.right) return false;
        holds_factorial_ = holds_factorial_ || node.kind == NodeKind::factorial;
        // A code between the functions' that names none is left to the tree walk.
        const PointLoop loop = number_loop(node.kind, 0.0, factorials_);
        if (!loop || !append(*node.left)) return false;
        return add({Op::apply_function, node.kind, loop, -1, 0.0, -1});
    }
    return false;
}

void CompiledFormula::evaluate(const PointBlock& points, PointValues& out) const {
    const int count = points.count;
    if (never_defined_) {
        std::fill_n(out.value.begin(), count, kNoValue);
        return;
    }
    // The bottom of the stack is the values given out, so the last step leaves them in place.
    std::array<Lanes, kStackRoom> upper;
    const auto level = [&](std::size_t depth) { return depth == 0 ? out.value.data() : upper[depth].data(); };
    Lanes right_copy;
    Lanes left_copy;
    // A variable's values as they stand when none is the marker, else a copy that has none.
    const auto lanes_of = [&](int variable, Lanes& copy) -> const double* {
        const auto slot = static_cast<std::size_t>(variable);
        if (!((points.marked >> slot) & 1u)) return points.letters[slot].data();
        read_variable(points.letters[slot], count, copy.data());
        return copy.data();
    };
    std::size_t top = 0;  // the number of values on the stack
    for (int s = 0; s < step_count_; ++s) {
        const Step& step = steps_[static_cast<std::size_t>(s)];
        const double* right = nullptr;
        switch (step.op) {
            case Op::push_variable:
                read_variable(points.letters[static_cast<std::size_t>(step.variable)], count, level(top++));
                continue;
            case Op::push_number:
                std::fill_n(level(top++), count, step.number);
                continue;
            case Op::apply_function: right = &kNoRightOperand; break;
            case Op::with_stacked: right = level(--top); break;
            case Op::with_variable: right = lanes_of(step.variable, right_copy); break;
            case Op::with_number: right = &step.number; break;
        }
        if (step.left_variable >= 0) {
            step.loop(level(top), lanes_of(step.left_variable, left_copy), right, count);
            ++top;
        } else {
            step.loop(level(top - 1), level(top - 1), right, count);
        }
    }
}

}  // namespace qx::expr
