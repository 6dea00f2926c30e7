// The parser's two stacks and their reductions, the top-level parse and the rewrite of
// sin⁻¹ x and its kin (the -1 on the function's name) into the inverse functions.
#include "expr/formula_parser.h"

#include <cmath>

#include "expr/expr.h"
#include "expr/formula_text.h"
#include "mathtext/codes.h"

namespace qx::expr {

namespace {

bool is_unary_entry(std::uint8_t entry) {
    return takes_one_operand(static_cast<NodeKind>(entry));
}

NodeKind binary_kind(std::uint8_t entry) {
    switch (entry) {
        case kPlusEntry: return NodeKind::sum;
        case kTimesEntry: return NodeKind::product;
        case kDivideEntry: return NodeKind::quotient;
        default: return NodeKind::power;
    }
}

bool is_binary_entry(std::uint8_t entry) {
    return entry == kPlusEntry || entry == kTimesEntry || entry == kDivideEntry ||
           entry == entry_of(NodeKind::power);
}

// The tree of a superscript "-1": the product of the numerals -1 and 1, exactly.
bool is_minus_one_exponent(const ExprNode* node) {
    return node && node->kind == NodeKind::product && is_numeral(node->left.get()) &&
           node->left->value == -1.0 && is_numeral(node->right.get()) && node->right->value == 1.0;
}

}  // namespace

// sin⁻¹ x, with the -1 written on the function's name, is read as the power (sin x)^(−1·1);
// it denotes arcsin x, kept as (arcsin x)¹. A power of a bracketed function, (sin x)⁻¹, stays
// the power: it is csc x.
void FormulaParser::rewrite_inverse_function() {
    ExprNode* node = operands_.top();
    if (!node || node->kind != NodeKind::power || !node->left || !is_trigonometric(node->left->kind) ||
        !is_minus_one_exponent(node->right.get())) {
        return;
    }
    node->left->kind = static_cast<NodeKind>(static_cast<int>(node->left->kind) + kInverseOffset);
    free_formula_tree(node->right);
    node->right = make_numeral(1.0, pool_);
}

int FormulaParser::fail() {
    error_ = true;
    return 0;
}

void FormulaParser::push_operator(Entry entry) {
    if (operator_top_ == kOperatorRoom) {
        error_ = true;
        return;
    }
    operators_[static_cast<std::size_t>(++operator_top_)] = entry;
}

void FormulaParser::push_operand(ExprTree node) {
    if (operands_.full()) {
        error_ = true;
        return;
    }
    operands_.push(std::move(node));
}

ExprTree FormulaParser::pop_operand() {
    return operands_.pop();
}

// Pops the top operator entry and replaces its operands by the node it builds. An entry with
// too few operands below it, a group mark or the bottom marker is a syntax error.
void FormulaParser::reduce_one() {
    const Entry entry = top();
    if (operator_top_ == 0 || entry == kGroupMark) {
        error_ = true;
        return;
    }
    --operator_top_;
    if (is_binary_entry(entry)) {
        if (operands_.size() < 2) {
            error_ = true;
            return;
        }
        ExprTree right = pop_operand();
        ExprTree left = pop_operand();
        push_operand(make_node(binary_kind(entry), std::move(left), std::move(right), pool_));
    } else if (is_unary_entry(entry)) {
        if (operands_.size() < 1) {
            error_ = true;
            return;
        }
        push_operand(make_node(static_cast<NodeKind>(entry), pop_operand(), nullptr, pool_));
    } else if (entry == entry_of(NodeKind::integral)) {
        if (operands_.size() < 3) {
            error_ = true;
            return;
        }
        ExprTree lower = pop_operand();
        ExprTree integrand = pop_operand();
        ExprTree upper = pop_operand();
        ExprTree limits = make_node(NodeKind::limits, std::move(lower), std::move(upper), pool_);
        limits->value = integration_variable_;
        push_operand(make_node(NodeKind::integral, std::move(integrand), std::move(limits), pool_));
    } else {
        error_ = true;
        return;
    }
    if (operator_top_ == 0 && operands_.size() != 1) error_ = true;
}

void FormulaParser::reduce_while(std::string_view entries) {
    // A plain loop: the sets are two or three entries, too few to be worth a library search.
    const auto listed = [entries](Entry entry) {
        for (char c : entries)
            if (static_cast<Entry>(c) == entry) return true;
        return false;
    };
    while (!error_ && operator_top_ > 0 && listed(top())) {
        reduce_one();
    }
}

// Reduces until a group mark is on top and keeps it there.
void FormulaParser::reduce_until_group_mark() {
    while (!error_ && top() != kGroupMark) {
        if (operator_top_ == 0) {
            error_ = true;
            return;
        }
        reduce_one();
    }
}

void FormulaParser::reduce_to_group_mark() {
    reduce_until_group_mark();
    if (!error_) --operator_top_;
}

// Between an operand and what follows it without an operator, as in 2x or (x+1)(x-1).
void FormulaParser::implicit_multiply() {
    if (!operand_last_) return;
    reduce_while("*/");
    push_operator(kTimesEntry);
}

// Parses a sub-formula inside a group mark of its own. It must leave exactly one operand: an
// empty exponent, argument, radicand or bar content is a syntax error.
void FormulaParser::parse_group(std::string_view sub, int capacity) {
    if (static_cast<int>(sub.size()) > capacity) {
        error_ = true;
        return;
    }
    const int operands_before = operands_.size();
    push_operator(kGroupMark);
    operand_last_ = false;
    scan(sub);
    reduce_to_group_mark();
    if (!error_ && operands_.size() != operands_before + 1) error_ = true;
}

// Parses one section of an integral inside the integral's group mark, which stays on top.
void FormulaParser::parse_section(std::string_view sub) {
    const int operands_before = operands_.size();
    operand_last_ = false;
    scan(sub);
    reduce_until_group_mark();
    if (!error_ && operands_.size() != operands_before + 1) error_ = true;
}

void FormulaParser::scan(std::string_view text) {
    int pos = 0;
    const int end = static_cast<int>(text.size());
    while (!error_ && pos < end) {
        const auto byte = static_cast<std::uint8_t>(text[static_cast<std::size_t>(pos)]);
        pos = (this->*kScanTable[byte])(text, pos);
    }
}

ExprTree FormulaParser::parse(std::string_view text, bool& syntax_error) {
    // A parser may parse one text after another: what an earlier parse left goes first.
    operands_.clear();
    operator_top_ = 0;
    operand_last_ = false;
    error_ = false;
    integration_variable_ = 0;
    text = up_to_end(text);
    if (text.size() > mathtext::max_text_codes) {
        syntax_error = true;
        return nullptr;
    }
    scan(text);
    while (!error_ && operator_top_ > 0) reduce_one();
    syntax_error = error_ || operands_.size() != 1;
    return operands_.size() > 0 ? operands_.take_bottom() : nullptr;
}

ExprTree parse_formula(FormulaContext& context, std::string_view text, NodePool* pool) {
    FormulaParser parser(pool);
    bool syntax_error = false;
    ExprTree tree = parser.parse(text, syntax_error);
    context.syntax_error = syntax_error;
    return tree;
}

}  // namespace qx::expr
