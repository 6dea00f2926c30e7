// The expression engine: formulas in math text are parsed into trees of ExprNode, evaluated
// under the formula variables, simplified and printed back as math text.
#pragma once

#include <string>
#include <string_view>

#include "expr/expr_node.h"
#include "expr/formula_context.h"

namespace qx::expr {

// Parses a math text (read up to its first 0) into a tree. Sets context.syntax_error when the
// text is not a formula; the tree returned is then partial or empty, and is still the
// caller's. Texts longer than a math text may be (mathtext::max_text_codes) are refused as syntax
// errors.
// Nodes come from `pool` while it has room; the pool must then outlive the tree.
ExprTree parse_formula(FormulaContext& context, std::string_view text, NodePool* pool = nullptr);

// The value of the tree under the current formula variables. Clears context.undefined first;
// when a step has no value it sets the flag and gives 0.
double evaluate_tree(FormulaContext& context, ExprNode& root);

// Sets every formula variable to the undefined marker, removes the blanks from `binding` in
// place, then reads its comma-separated items "name=number" (x=1.231,y=1.312).
void bind_formula_variables(FormulaContext& context, std::string& binding);

// Parses `formula`, binds the variables from `binding` and evaluates. An empty formula or a
// syntax error gives 0 with context.syntax_error set and context.undefined clear.
double evaluate_formula(FormulaContext& context, std::string_view formula, std::string& binding);

// Tidies a tree for display: powers of 1 and 0, folded numbers, zero terms, reduced numeric
// fractions and roots, and added negative terms turned into differences. The root may be
// replaced.
void simplify_tree(ExprTree& root);

struct PrintFlags {
    bool parenthesise = false;  // enclose a sum, a difference or a negative numeral
    bool coefficient = false;   // the node is the leading factor of a product
    bool in_exponent = false;   // the node is an exponent: fractions are written inline
};

// Appends the math text of the tree to `out`.
void print_formula(const ExprNode& node, std::string& out, PrintFlags flags = {});

}  // namespace qx::expr
