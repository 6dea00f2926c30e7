// The operator-precedence parser of formula text: one operator stack and one operand stack,
// with structured elements (groups, fractions, exponents, radicals, bars, function arguments,
// integral sections) parsed by nested scans on the same stacks inside a group mark.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <new>
#include <utility>

#include "expr/expr_node.h"

namespace qx::expr {

// The parser's operand stack: its slots come into being as it grows and end as it shrinks, so
// that a parser costs nothing for the room it does not use.
class OperandStack {
public:
    static constexpr int kRoom = 49;

    OperandStack() = default;
    OperandStack(const OperandStack&) = delete;
    OperandStack& operator=(const OperandStack&) = delete;
    ~OperandStack() { clear(); }

    int size() const { return count_; }
    bool full() const { return count_ == kRoom; }
    void push(ExprTree node) { new (&slots_[static_cast<std::size_t>(count_++)].tree) ExprTree(std::move(node)); }
    ExprTree pop() {
        Slot& slot = slots_[static_cast<std::size_t>(--count_)];
        ExprTree node = std::move(slot.tree);
        slot.tree.~ExprTree();
        return node;
    }
    ExprNode* top() const { return count_ > 0 ? slots_[static_cast<std::size_t>(count_ - 1)].tree.get() : nullptr; }
    // The bottom operand, moved out; its slot stays, empty, until the stack is cleared.
    ExprTree take_bottom() { return std::move(slots_[0].tree); }
    void clear() {
        while (count_ > 0) pop();
    }

private:
    union Slot {
        Slot() {}
        ~Slot() {}
        ExprTree tree;
    };
    std::array<Slot, kRoom> slots_;
    int count_ = 0;
};

class FormulaParser {
public:
    // Room above the bottom marker of the operator stack, and of the operand stack.
    static constexpr int kOperatorRoom = 49;
    static constexpr int kOperandRoom = OperandStack::kRoom;
    // Largest sub-formulas copied out for a nested parse, and the longest numeral.
    static constexpr int kScriptCapacity = 99;  // exponent, bar content, radicand, argument
    static constexpr int kFractionCapacity = 499;
    static constexpr int kIntegrandCapacity = 199;
    static constexpr int kNumeralCapacity = 29;

    // Builds its nodes from the pool while it has room (none: from the heap).
    explicit FormulaParser(NodePool* pool = nullptr) : pool_(pool) {}

    // Parses the text up to its first 0; `syntax_error` tells whether the tree is a formula.
    // One parser can parse any number of texts in turn.
    ExprTree parse(std::string_view text, bool& syntax_error);

private:
    using Entry = std::uint8_t;
    using Action = int (FormulaParser::*)(std::string_view text, int pos);
    static const std::array<Action, 256> kScanTable;

    // Stacks and reductions (formula_parser.cpp).
    Entry top() const { return operators_[static_cast<std::size_t>(operator_top_)]; }
    void push_operator(Entry entry);
    void push_operand(ExprTree node);
    ExprTree pop_operand();
    void reduce_one();
    // The power just reduced from an exponent on a function's name, sin⁻¹ x, as arcsin x.
    void rewrite_inverse_function();
    void reduce_while(std::string_view entries);
    void reduce_until_group_mark();
    void reduce_to_group_mark();
    void implicit_multiply();
    void parse_group(std::string_view sub, int capacity);
    void parse_section(std::string_view sub);
    void scan(std::string_view text);
    int fail();
    static bool lacks_left_operand(std::string_view text, int pos);

    // Scan actions: each takes the position of its byte and gives the position after what it
    // read (formula_scan.cpp, formula_structures.cpp, formula_names.cpp).
    int scan_blank(std::string_view text, int pos);
    int scan_invalid(std::string_view text, int pos);
    int scan_numeral(std::string_view text, int pos);
    int scan_plus(std::string_view text, int pos);
    int scan_minus(std::string_view text, int pos);
    int scan_times(std::string_view text, int pos);
    int scan_divide(std::string_view text, int pos);
    int scan_open(std::string_view text, int pos);
    int scan_close(std::string_view text, int pos);
    int scan_pi(std::string_view text, int pos);
    int scan_infinity(std::string_view text, int pos);
    int scan_factorial(std::string_view text, int pos);
    int scan_superscript(std::string_view text, int pos);
    int scan_fraction(std::string_view text, int pos);
    int scan_radical(std::string_view text, int pos);
    int scan_bar(std::string_view text, int pos);
    int scan_integral(std::string_view text, int pos);
    int scan_letter(std::string_view text, int pos);
    int apply_function(std::string_view text, int pos, NodeKind function);
    int read_argument(std::string_view text, int pos, NodeKind function);

    std::array<Entry, kOperatorRoom + 1> operators_{};  // operators_[0] is the bottom marker 0
    int operator_top_ = 0;
    OperandStack operands_;
    bool operand_last_ = false;  // the item just read was a complete operand
    bool error_ = false;
    int integration_variable_ = 0;
    NodePool* pool_ = nullptr;
};

// Operator-stack entries besides the node-kind codes.
inline constexpr std::uint8_t kGroupMark = '(';
inline constexpr std::uint8_t kPlusEntry = '+';
inline constexpr std::uint8_t kTimesEntry = '*';
inline constexpr std::uint8_t kDivideEntry = '/';

inline constexpr std::uint8_t entry_of(NodeKind kind) {
    return static_cast<std::uint8_t>(kind);
}

}  // namespace qx::expr
