// sameantideriv: two antiderivatives of one function differ by a constant where both are
// defined. A constant of integration (C, K, c or k) is first given a fixed value in both texts;
// the difference of the two formulas is then taken at one reference point, and sameexpres
// compares the first formula with the second plus that difference, at its own test points and
// with its own domain rules.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"
#include "expr/formula_text.h"
#include "expr/function_names.h"
#include "mathtext/codes.h"

namespace qx::expr {

namespace {

// What sameexpres reads of a text, the terminator included.
constexpr std::size_t kFormulaBuffer = 200;
constexpr std::array<std::size_t, 2> kConstantSlots = {'c' - 'a', 'k' - 'a'};
// The value a constant of integration is given. Any fixed value does for an added constant;
// one that is not 0 keeps C·x from passing as 0 and √(x + C) as √x.
constexpr std::string_view kConstantText = "(0.7)";

// The reference points, moderate ones first: the difference is taken at the first where both
// formulas have a value of moderate size, so that it carries little rounding. Letter slot s is
// given p·(1 + s/64), so that no two letters are equal (ln(x − y) has values there). Points
// close to 0 reach formulas defined on a narrow interval, far ones those defined far out.
constexpr std::array<double, 32> kReferencePoints = {
    0.37,   -0.41,  0.73, -0.86, 1.3,   -1.7,   2.9,   -3.3,   0.11,    -0.13,   6.1,
    -7.3,   0.031,  -0.029, 14.2, -15.7, 0.0073, -0.0069, 33.0, -37.0,   0.0013,  -0.0011,
    77.0,   -83.0,  0.00017, -0.00013, 160.0, -170.0, 420.0, -440.0, 1000.0, -1000.0};
constexpr double kLetterSpread = 1.0 / 64;
// Formulas with a factorial mean what they say at whole numbers only (3.7! is taken as 3!, so
// n! − (n+1)!/(n+1) is not 0 at 0.37): their difference is taken there, every letter the same
// whole number, as sameexpres compares them there.
constexpr std::array<double, 6> kWholeReferencePoints = {1, 2, 3, 4, 5, 6};
constexpr double kModerateSize = 1e3;

using Slots = std::array<bool, kVariableCount>;

// The formula variables a tree reads, and those read somewhere other than as a term of their
// own in a sum.
struct LetterUses {
    Slots used{};
    Slots not_alone{};
};

// −u is read as (−1)·u.
bool is_negation(const ExprNode& node) {
    return node.kind == NodeKind::product && node.left && node.left->kind == NodeKind::numeral &&
           node.left->value == -1.0;
}

// `alone`: the node is the whole formula, a term of a sum, or the negation of one.
void note_uses(const ExprNode& node, bool alone, LetterUses& uses) {
    if (node.kind == NodeKind::named_value && node.variable >= 0) {
        const auto slot = static_cast<std::size_t>(node.variable);
        uses.used[slot] = true;
        if (!alone) uses.not_alone[slot] = true;
        return;
    }
    const bool terms = node.kind == NodeKind::sum || node.kind == NodeKind::difference;
    const bool operand_alone = terms || (alone && is_negation(node));
    if (node.left) note_uses(*node.left, operand_alone, uses);
    if (node.right) note_uses(*node.right, operand_alone, uses);
}

// C (c) and K (k) are constants when some other letter is the variable, or when they stand
// alone as added terms wherever they appear; a formula in k alone keeps k its variable.
Slots constant_letters(const ExprNode& first, const ExprNode& second) {
    LetterUses uses;
    note_uses(first, true, uses);
    note_uses(second, true, uses);
    bool other_letter = false;
    for (std::size_t slot = 0; slot < uses.used.size(); ++slot)
        if (uses.used[slot] && slot != kConstantSlots[0] && slot != kConstantSlots[1]) other_letter = true;
    Slots constants{};
    for (std::size_t slot : kConstantSlots)
        constants[slot] = uses.used[slot] && (other_letter || !uses.not_alone[slot]);
    return constants;
}

// The text with every variable letter of `constants` written as the constant's value. Letters
// are read as the parser reads them, a function name as a whole.
std::string with_constants(std::string_view text, const Slots& constants) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = static_cast<Code>(text[pos]);
        if (is_letter(c)) {
            const auto name = static_cast<std::size_t>(match_function_name(text, static_cast<int>(pos)).length);
            if (name > 0) {
                out += text.substr(pos, name);
                pos += name;
                continue;
            }
            if (constants[static_cast<std::size_t>(letter_slot(c))]) {
                out += kConstantText;
                ++pos;
                continue;
            }
        }
        out += text[pos++];
    }
    return out;
}

std::optional<double> value_at(FormulaContext& context, ExprNode& tree) {
    const double value = evaluate_tree(context, tree);
    if (context.undefined || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool holds_factorial(const ExprNode* node) {
    if (!node) return false;
    return node->kind == NodeKind::factorial || holds_factorial(node->left.get()) || holds_factorial(node->right.get());
}

// first − second at the reference points (or, failing them or for formulas with a factorial,
// at whole numbers): at the first point where both values are of moderate size, else where
// they are smallest.
std::optional<double> difference_of(FormulaContext& context, ExprNode& first, ExprNode& second) {
    std::optional<double> difference;
    double smallest_size = std::numeric_limits<double>::infinity();
    const auto try_point = [&](double point, double spread) {
        for (std::size_t slot = 0; slot < context.variables.size(); ++slot)
            context.variables[slot] = point * (1 + spread * static_cast<double>(slot));
        const std::optional<double> a = value_at(context, first);
        const std::optional<double> b = value_at(context, second);
        if (!a || !b) return false;
        const double size = std::fmax(std::fabs(*a), std::fabs(*b));
        if (size < smallest_size) {
            smallest_size = size;
            difference = *a - *b;
        }
        return size <= kModerateSize;
    };
    if (!holds_factorial(&first) && !holds_factorial(&second)) {
        for (double point : kReferencePoints)
            if (try_point(point, kLetterSpread)) return difference;
        if (difference) return difference;
    }
    for (double point : kWholeReferencePoints)
        if (try_point(point, 0.0)) return difference;
    return difference;
}

// A number as a formula text that reads back as the same double: seventeen digits times a
// power of ten, (−1.2345678901234567·10⁻⁵).
std::string number_text(double value) {
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.16e", value);
    const std::string_view text(digits);
    const std::size_t exponent_mark = text.find('e');
    const int exponent = std::atoi(digits + exponent_mark + 1);
    std::string out = "(" + std::string(text.substr(0, exponent_mark));
    if (exponent != 0) {
        out += "*10";
        out += static_cast<char>(mathtext::MT_SUP);
        out += std::to_string(exponent);
        out += static_cast<char>(mathtext::MT_SUB);
    }
    return out + ")";
}

}  // namespace

bool sameantideriv(FormulaContext& context, RandomGenerator& random, std::string_view first,
                   std::string_view second) {
    const ComparedFactorials wide_factorials(context);
    const std::optional<std::string_view> a = equivalence::working_view(first, kFormulaBuffer);
    const std::optional<std::string_view> b = equivalence::working_view(second, kFormulaBuffer);
    if (!a || !b) return false;
    NodePool pool;
    const ExprTree tree_a = parse_formula(context, *a, &pool);
    if (context.syntax_error || !tree_a) return false;
    const ExprTree tree_b = parse_formula(context, *b, &pool);
    if (context.syntax_error || !tree_b) return false;
    const Slots constants = constant_letters(*tree_a, *tree_b);
    const std::string fixed_a = with_constants(*a, constants);
    const std::string fixed_b = with_constants(*b, constants);

    const ExprTree fixed_tree_a = parse_formula(context, fixed_a, &pool);
    if (context.syntax_error || !fixed_tree_a) return false;
    const ExprTree fixed_tree_b = parse_formula(context, fixed_b, &pool);
    if (context.syntax_error || !fixed_tree_b) return false;
    const std::optional<double> difference = difference_of(context, *fixed_tree_a, *fixed_tree_b);
    // Without a point where both have a value there is no difference to add; sameexpres may
    // still find points of its own where they agree.
    if (!difference || *difference == 0.0) return sameexpres(context, random, fixed_a, fixed_b);
    // The difference goes on the shorter side, so that the longer keeps within what sameexpres reads.
    const std::string shift = number_text(*difference);
    if (fixed_b.size() <= fixed_a.size()) return sameexpres(context, random, fixed_a, "(" + fixed_b + ")+" + shift);
    return sameexpres(context, random, "(" + fixed_a + ")-" + shift, fixed_b);
}

}  // namespace qx::expr
