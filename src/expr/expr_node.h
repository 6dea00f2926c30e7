// Expression-tree nodes: the kinds a formula is built from, the owning handle of a tree, and
// the small constructors the parser and the simplifier use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace qx::expr {

// The kind codes are also the operator-stack entries of the functions and operators that
// build them, which is why they keep these numbers.
enum class NodeKind : std::int16_t {
    limits = 0,  // right operand of an integral: left = lower limit, right = upper limit
    numeral = 1,
    sum = 2,
    difference = 3,  // made only by the simplifier
    product = 4,
    quotient = 5,
    named_value = 11,  // a formula variable, or the constants pi and e
    factorial = 26,
    absolute_value = 28,
    power = 30,
    square_root = 64,
    ln = 128,
    log = 129,
    exp = 130,
    sin = 144,
    cos = 146,
    tan = 148,
    cot = 150,
    sec = 152,
    csc = 154,
    arcsin = 160,
    arccos = 162,
    arctan = 164,
    arccot = 166,
    arcsec = 168,
    arccsc = 170,
    integral = 186,
};

// The distance from a trigonometric function's code to its inverse's.
inline constexpr int kInverseOffset = 16;

// The number of formula variables, one per letter a..z.
inline constexpr int kVariableCount = 26;

struct ExprNode;

// Releases a node: one from the heap is deleted, one from a NodePool only destroyed, its
// storage staying the pool's.
struct NodeDeleter {
    void operator()(ExprNode* node) const noexcept;
};
using ExprTree = std::unique_ptr<ExprNode, NodeDeleter>;

// What an integral node has learnt of its value: nothing yet, that it follows the formula
// variables, or that it reads none of them, so that `value` holds it for good (NaN: none).
// The equivalence tests evaluate a formula at dozens of points; an integral with fixed
// limits and no letter but its own is worked out once.
enum class IntegralValue : std::uint8_t { unknown, follows_variables, fixed };

struct ExprNode {
    // Where the node's value lives: the slot 0..25 of a variable node in the formula
    // variables, or -1 when the value is the node's own.
    int variable = -1;
    // The number of a numeral or constant; the last computed value of an operator node;
    // the index of the variable of integration in a limits node.
    double value = 0.0;
    NodeKind kind = NodeKind::limits;
    bool pooled = false;  // the storage belongs to a NodePool
    IntegralValue integral_value = IntegralValue::unknown;  // integral nodes only
    std::uint32_t integral_samples = 0;  // the samples an integral node's evaluations have taken
    ExprTree left;
    ExprTree right;
};

// Room for the nodes of a few small formulas, handed out before any come from the heap, for
// code that builds and drops such trees many times (the equivalence tests parse two formulas
// for every check). A pool must outlive every tree built from it.
class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // Storage for one node, or nullptr when the room is used up.
    void* take() { return used_ == kRoom ? nullptr : storage_ + sizeof(ExprNode) * used_++; }

private:
    static constexpr std::size_t kRoom = 128;
    alignas(ExprNode) std::byte storage_[kRoom * sizeof(ExprNode)];
    std::size_t used_ = 0;
};

// A node of the kind with the given operands, from the pool while it has room, else from the
// heap. Running out of memory ends the program with "Out of memory.".
ExprTree make_node(NodeKind kind, ExprTree left = nullptr, ExprTree right = nullptr, NodePool* pool = nullptr);
ExprTree make_numeral(double value, NodePool* pool = nullptr);
ExprTree make_constant(double value, NodePool* pool = nullptr);  // a named value holding pi or e
ExprTree make_variable(int slot, NodePool* pool = nullptr);      // a named value bound to variable `slot`

// The node itself, from the pool while it has room, else from the heap.
ExprTree make_heap_node();
inline ExprTree new_node(NodePool* pool) {
    if (void* storage = pool ? pool->take() : nullptr) {
        ExprTree node(new (storage) ExprNode());
        node->pooled = true;
        return node;
    }
    return make_heap_node();
}

// True for sin, cos, tan, cot, sec and csc.
bool is_trigonometric(NodeKind kind);
// True for the one-argument functions ln ... arccsc that print as "name(argument)".
bool is_named_function(NodeKind kind);
bool is_numeral(const ExprNode* node);
// True for the kinds that take one operand: factorial, absolute value, square root and the
// functions ln ... arccsc (their code range).
bool takes_one_operand(NodeKind kind);

// Releases the left subtree, the right subtree, then the node, and empties the handle; an
// empty handle is left alone.
void free_formula_tree(ExprTree& tree);

}  // namespace qx::expr
