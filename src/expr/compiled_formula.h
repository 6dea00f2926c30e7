// A formula tree flattened into postfix steps, for formulas evaluated at many points (the
// equivalence tests sample each formula dozens of times). The steps run over a block of points
// at once, each step for every point before the next step, so that the work of one point does
// not wait for the last. Each point's value is exactly what evaluating the tree there gives,
// and it has none where the tree has none.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "expr/expr_node.h"
#include "expr/formula_context.h"

namespace qx::expr {

inline constexpr int kBlockPoints = 32;

// The formula variables at up to 32 points: letters[slot][point], each a number or infinite
// (never NaN) or the undefined marker.
struct PointBlock {
    int count = 0;
    std::array<std::array<double, kBlockPoints>, kVariableCount> letters;
    // The slots where some point may hold the undefined marker, one bit per slot; every slot
    // unless whoever fills the block knows better.
    std::uint32_t marked = ~0u;
};

// A formula's value at each point of a block: NaN where it has none (a value it has is a
// number or infinite, never NaN, as the points hold no NaN).
struct PointValues {
    std::array<double, kBlockPoints> value;

    bool defined(std::size_t point) const { return !std::isnan(value[point]); }
};

// Compiled in place and never copied: its steps live inside it.
class CompiledFormula {
public:
    CompiledFormula() = default;
    CompiledFormula(const CompiledFormula&) = delete;
    CompiledFormula& operator=(const CompiledFormula&) = delete;

    // Makes these the steps of the tree. False when the tree holds what only the tree walk
    // evaluates (an integral, a node without its operands) or needs more steps than a formula
    // keeps; the steps are then not to be used. The factorials have values as far as
    // `factorials` reaches, as under a context set so.
    bool compile(const ExprNode& root, FactorialRange factorials = FactorialRange::evaluated);

    // The formula's values at the points of the block.
    void evaluate(const PointBlock& points, PointValues& out) const;

    // The formula variables the steps read, one bit per slot.
    std::uint32_t slots_read() const { return slots_read_; }
    // Whether the tree held a factorial (even one worked out while compiling).
    bool holds_factorial() const { return holds_factorial_; }

    // One operator's or function's work over a block: out[i] := kind(left[i], right) at every
    // point, the right operand one per point or one number for all (a function's is the number
    // 0); out may be left. A point without a value holds NaN, and keeps it.
    using PointLoop = void (*)(double* out, const double* left, const double* right, int count);

private:
    // Room for the steps of formulas as long as answers and keys are; kept inside the object,
    // so that compiling allocates nothing.
    static constexpr int kStepRoom = 96;
    // Every value on the stack but the first was pushed and is later taken by an operator, so
    // the steps never stack more than half their number, rounded up.
    static constexpr int kStackRoom = (kStepRoom + 1) / 2;

    // What a step does. A binary operator takes its left operand from the stack and its right
    // one from the stack, a formula variable or its own number, so that a leaf operand costs
    // no step of its own.
    enum class Op : std::uint8_t {
        push_variable,
        push_number,
        apply_function,
        with_stacked,
        with_variable,
        with_number,
    };

    struct Step {
        Op op;
        NodeKind kind;      // the operator or function
        PointLoop loop;     // its work over a block
        int variable;       // the formula variable read
        double number;      // the number pushed or taken
        int left_variable;  // the variable that is the left operand, pushed by the step; or -1
    };

    // Appends the steps of `node`, its operands' first; false when it cannot.
    bool append(const ExprNode& node);
    bool append_leaf(const ExprNode& leaf, Op variable_op, Op number_op, NodeKind kind);
    // Adds a step, first working out at once what needs no formula variable: an operator or
    // function applied to numbers becomes the number it gives.
    bool add(const Step& step);
    bool fold(const Step& step);

    std::array<Step, kStepRoom> steps_;
    int step_count_ = 0;
    std::uint32_t slots_read_ = 0;
    // A part without formula variables has no value: then no point has one.
    bool never_defined_ = false;
    bool holds_factorial_ = false;
    FactorialRange factorials_ = FactorialRange::evaluated;
};

}  // namespace qx::expr
