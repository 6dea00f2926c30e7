// The form tests: whether a formula is written in the form a question asks for (expanded,
// factored, one fraction, rationalised, simplest roots, exact), whatever its value. Each
// reads the formula's tree, where brackets survive as the structure they give (a sum inside
// a product or a power) and a minus sign as a factor -1; a text that is not a formula is in
// no form.
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"
#include "expr/polynomial.h"
#include "mathtext/codes.h"

namespace qx::expr {

namespace {

using polynomial::Polynomial;

constexpr std::size_t kFormBuffer = 1000;

// The tree of the formula, or nothing when the text is not one.
ExprTree formula_tree(FormulaContext& context, std::string_view text) {
    const std::optional<std::string_view> view = equivalence::working_view(text, kFormBuffer);
    if (!view) return nullptr;
    ExprTree tree = parse_formula(context, *view);
    if (context.syntax_error) return nullptr;
    return tree;
}

bool any_node(const ExprNode* node, const std::function<bool(const ExprNode&)>& test) {
    if (node == nullptr) return false;
    return test(*node) || any_node(node->left.get(), test) || any_node(node->right.get(), test);
}

bool has_letter(const ExprNode* node) {
    return any_node(node, [](const ExprNode& n) { return n.kind == NodeKind::named_value && n.variable >= 0; });
}
bool has_kind(const ExprNode* node, NodeKind kind) {
    return any_node(node, [kind](const ExprNode& n) { return n.kind == kind; });
}

// The polynomial of a sub-formula in the letters, pi and e, when it is one.
std::optional<Polynomial> polynomial_of(FormulaContext& context, ExprNode& node) {
    return polynomial::PolynomialReader(context, polynomial::kLettersReading).read(node);
}

// The value of a sub-formula without letters, or nothing when it has none.
std::optional<double> constant_value(FormulaContext& context, ExprNode& node) {
    if (has_letter(&node)) return std::nullopt;
    const double value = evaluate_tree(context, node);
    if (context.undefined || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The power a node raises its base to, when it is a constant: x^(1/2) is a root.
std::optional<double> exponent_of(FormulaContext& context, const ExprNode& node) {
    if (node.kind != NodeKind::power || !node.right) return std::nullopt;
    return constant_value(context, *node.right);
}

bool is_whole(double value) { return std::fabs(value - std::round(value)) < 1e-9; }

// A square root, or a power whose exponent is a fraction (a root of another degree).
bool is_root(FormulaContext& context, const ExprNode& node) {
    if (node.kind == NodeKind::square_root) return true;
    const std::optional<double> exponent = exponent_of(context, node);
    return exponent && !is_whole(*exponent);
}

bool has_root(FormulaContext& context, const ExprNode* node) {
    return any_node(node, [&context](const ExprNode& n) { return is_root(context, n); });
}

// ---- isexpanded ----

// The exponent of each letter in one term.
using LetterPowers = std::array<int, kVariableCount>;

// The factors of one term: letters with their exponents, and constant factors without a sum.
// x·x and x⁷·x⁷ name a letter twice, so their term is not collected.
bool collect_monomial(FormulaContext& context, ExprNode& node, LetterPowers& monomial) {
    if (node.kind == NodeKind::product)
        return collect_monomial(context, *node.left, monomial) && collect_monomial(context, *node.right, monomial);
    if (node.kind == NodeKind::quotient)
        return !has_letter(node.right.get()) && !has_kind(node.right.get(), NodeKind::sum) &&
               collect_monomial(context, *node.left, monomial);
    if (!has_letter(&node)) return !has_kind(&node, NodeKind::sum) && constant_value(context, node).has_value();
    const ExprNode* base = &node;
    double exponent = 1.0;
    if (node.kind == NodeKind::power) {
        const std::optional<double> e = exponent_of(context, node);
        if (!e || !is_whole(*e) || *e < 0 || *e > 200) return false;
        base = node.left.get();
        exponent = *e;
    }
    if (base->kind != NodeKind::named_value || base->variable < 0) return false;
    int& slot = monomial[static_cast<std::size_t>(base->variable)];
    if (slot != 0) return false;
    slot = static_cast<int>(std::max(1.0, exponent));
    return true;
}

bool collect_terms(FormulaContext& context, ExprNode& node, std::set<LetterPowers>& seen) {
    if (node.kind == NodeKind::sum)
        return collect_terms(context, *node.left, seen) && collect_terms(context, *node.right, seen);
    LetterPowers monomial{};
    if (!collect_monomial(context, node, monomial)) return false;
    return seen.insert(monomial).second;
}

// ---- isfactored ----

struct Factoring {
    int numbers = 0;  // numeric factors other than the signs
    bool complete = true;
};

void judge_factors(FormulaContext& context, ExprNode& node, Factoring& out) {
    if (!out.complete) return;
    if (node.kind == NodeKind::product) {
        judge_factors(context, *node.left, out);
        judge_factors(context, *node.right, out);
        return;
    }
    if (!has_letter(&node)) {
        const std::optional<double> value = constant_value(context, node);
        if (!value || !is_whole(*value) || *value == 0) {
            out.complete = false;
        } else if (std::fabs(*value) != 1.0) {
            ++out.numbers;
        }
        return;
    }
    const std::optional<double> exponent = exponent_of(context, node);
    if (exponent && is_whole(*exponent) && *exponent >= 1) {
        judge_factors(context, *node.left, out);
        return;
    }
    const std::optional<Polynomial> factor = polynomial_of(context, node);
    out.complete = factor && factor->has_integer_coefficients() && polynomial::integer_content(*factor) == 1 &&
                   polynomial::irreducible(*factor);
}

// ---- isonefraction ----

// The formula without constant factors in front (a sign, 3 in 3·x/(x+1)); `factor` gathers them.
ExprNode* without_constant_factors(FormulaContext& context, ExprNode* node, double& factor) {
    while (node->kind == NodeKind::product) {
        ExprNode* constant_side = nullptr;
        ExprNode* other = nullptr;
        if (!has_letter(node->left.get()) && !has_kind(node->left.get(), NodeKind::quotient)) {
            constant_side = node->left.get();
            other = node->right.get();
        } else if (!has_letter(node->right.get()) && !has_kind(node->right.get(), NodeKind::quotient)) {
            constant_side = node->right.get();
            other = node->left.get();
        } else {
            break;
        }
        const std::optional<double> value = constant_value(context, *constant_side);
        if (!value) break;
        factor *= *value;
        node = other;
    }
    return node;
}

bool in_lowest_terms(FormulaContext& context, ExprNode& numerator, ExprNode& denominator, double factor) {
    std::optional<Polynomial> top = polynomial_of(context, numerator);
    const std::optional<Polynomial> bottom = polynomial_of(context, denominator);
    if (!top || !bottom) return true;  // roots or functions: no polynomial factor to share
    if (bottom->terms.empty()) return false;
    const std::optional<polynomial::Rational> scale = polynomial::rational_of(factor);
    if (scale && scale->is_integer()) {
        for (auto& term : top->terms) term.second = term.second * *scale;
        const std::int64_t top_content = polynomial::integer_content(*top);
        const std::int64_t bottom_content = polynomial::integer_content(*bottom);
        if (top_content != 0 && bottom_content != 0 && polynomial::integer_gcd(top_content, bottom_content) > 1)
            return false;
    }
    return polynomial::coprime(*top, *bottom);
}

// ---- issimplestroot ----

// Whether a whole number has a factor k^degree with k > 1.
bool has_power_factor(std::int64_t n, int degree) {
    n = std::llabs(n);
    for (std::int64_t k = 2;; ++k) {
        std::int64_t power = 1;
        for (int i = 0; i < degree; ++i) power *= k;
        if (power > n) return false;
        if (n % power == 0) return true;
    }
}

// The radicand of a root of `degree` is simplest: a polynomial with whole coefficients, no
// fraction in it, no whole power of the root's degree in its number or its letters, and, in
// one letter, no repeated factor.
bool simplest_radicand(FormulaContext& context, ExprNode& radicand, int degree) {
    if (has_kind(&radicand, NodeKind::quotient)) return false;
    const std::optional<Polynomial> p = polynomial_of(context, radicand);
    if (!p || !p->has_integer_coefficients()) return false;
    if (p->terms.empty()) return true;
    const std::int64_t content = polynomial::integer_content(*p);
    if (content > 1'000'000'000'000 || has_power_factor(content, degree)) return false;
    const std::vector<std::size_t> atoms = p->atoms();
    for (std::size_t atom : atoms) {
        int lowest = std::numeric_limits<int>::max();
        for (const auto& term : p->terms) lowest = std::min(lowest, polynomial::exponent_in(term.first, atom));
        if (lowest >= degree) return false;
        if (atoms.size() == 1 && p->degree_in(atom) >= 2) {
            const std::optional<polynomial::Univariate> u = polynomial::specialise(*p, atom, {});
            const std::optional<polynomial::Univariate> g = u ? polynomial::univariate_gcd(*u, polynomial::derivative_of(*u)) : std::nullopt;
            if (!g || polynomial::degree_of(*g) > 0) return false;
        }
    }
    return true;
}

bool roots_simplest(FormulaContext& context, const ExprNode* node) {
    if (node == nullptr) return true;
    if (node->kind == NodeKind::square_root && !simplest_radicand(context, *node->left, 2)) return false;
    if (node->kind == NodeKind::power && is_root(context, *node)) {
        const std::optional<double> exponent = exponent_of(context, *node);
        const double degree = 1.0 / *exponent;
        if (!is_whole(degree) || degree < 2 || !simplest_radicand(context, *node->left, static_cast<int>(std::round(degree))))
            return false;
    }
    return roots_simplest(context, node->left.get()) && roots_simplest(context, node->right.get());
}

// ---- isrationalized ----

// No denominator holds a root: not a quotient's, not a negative power's, and no root holds
// a fraction (a root of a fraction is a root over a root).
bool rationalized(FormulaContext& context, const ExprNode* node) {
    if (node == nullptr) return true;
    if (node->kind == NodeKind::quotient && has_root(context, node->right.get())) return false;
    if (is_root(context, *node) && has_kind(node->left.get(), NodeKind::quotient)) return false;
    if (node->kind == NodeKind::power) {
        const std::optional<double> exponent = exponent_of(context, *node);
        if (exponent && *exponent < 0 && (!is_whole(*exponent) || has_root(context, node->left.get()))) return false;
    }
    return rationalized(context, node->left.get()) && rationalized(context, node->right.get());
}

bool is_digit(mathtext::Code c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isexpanded(FormulaContext& context, std::string_view text) {
    ExprTree tree = formula_tree(context, text);
    std::set<LetterPowers> seen;
    return tree && collect_terms(context, *tree, seen);
}

bool isfactored(FormulaContext& context, std::string_view text) {
    ExprTree tree = formula_tree(context, text);
    if (!tree) return false;
    Factoring factoring;
    judge_factors(context, *tree, factoring);
    return factoring.complete && factoring.numbers <= 1;
}

bool isonefraction(FormulaContext& context, std::string_view text) {
    ExprTree tree = formula_tree(context, text);
    if (!tree) return false;
    double factor = 1.0;
    ExprNode* node = without_constant_factors(context, tree.get(), factor);
    if (node->kind != NodeKind::quotient) return !has_kind(node, NodeKind::quotient);
    if (has_kind(node->left.get(), NodeKind::quotient) || has_kind(node->right.get(), NodeKind::quotient)) return false;
    return in_lowest_terms(context, *node->left, *node->right, factor);
}

bool isrationalized(FormulaContext& context, std::string_view text) {
    ExprTree tree = formula_tree(context, text);
    return tree && rationalized(context, tree.get());
}

bool issimplestroot(FormulaContext& context, std::string_view text) {
    ExprTree tree = formula_tree(context, text);
    return tree && rationalized(context, tree.get()) && roots_simplest(context, tree.get());
}

// A decimal point is a point with a digit on either side of it; a point that ends the text
// is a full stop.
bool isexact(FormulaContext&, std::string_view text) {
    const std::optional<std::string_view> view = equivalence::working_view(text, kFormBuffer);
    if (!view || view->find_first_not_of(' ') == std::string_view::npos) return false;
    const std::string_view body = view->substr(0, view->find_last_not_of(' ') + 1);
    for (int i = 0; i < static_cast<int>(body.size()); ++i) {
        if (mathtext::code_at(body, i) != '.') continue;
        const bool ends = i + 1 == static_cast<int>(body.size());
        if (is_digit(mathtext::code_at(body, i + 1)) || (!ends && is_digit(mathtext::code_at(body, i - 1))))
            return false;
    }
    return true;
}

}  // namespace qx::expr
