// isreduced: whether a fraction is in lowest terms. Numerator and denominator are read
// exactly as polynomials with whole coefficients (in the letters, pi, e, roots and whatever
// else they hold); the fraction is reduced when the two share no whole number above 1 and no
// factor in any of these.
#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"
#include "expr/polynomial.h"

namespace qx::expr {

namespace {

constexpr std::size_t kReducedBuffer = 500;

// Whether the numerator and denominator have a common factor: a whole number above 1 that
// divides every coefficient of both (2x/4, (2x+4)/6), or a factor in a letter, pi, e, a root or
// another atom that both hold (x²/x, (x²-1)/(x+1), pi/pi).
bool share_a_factor(const polynomial::Polynomial& numerator, const polynomial::Polynomial& denominator) {
    if (polynomial::integer_gcd(polynomial::integer_content(numerator), polynomial::integer_content(denominator)) > 1)
        return true;
    for (std::size_t atom : numerator.atoms())
        if (denominator.uses(atom) && polynomial::share_factor_in(numerator, denominator, atom)) return true;
    return false;
}

}  // namespace

bool isreduced(FormulaContext& context, std::string_view text) {
    if (text.empty() || text[0] == '\0') return true;
    const std::optional<std::string> working = equivalence::working_text(text, kReducedBuffer);
    if (!working) return false;
    ExprTree tree = parse_formula(context, *working);
    if (context.syntax_error || !tree) return false;
    // A minus sign before the fraction, read as the factor -1, leaves the fraction to judge.
    ExprNode* fraction = tree.get();
    if (fraction->kind == NodeKind::product && fraction->left && fraction->right &&
        fraction->left->kind == NodeKind::numeral && fraction->left->value == -1.0)
        fraction = fraction->right.get();
    if (fraction->kind != NodeKind::quotient || !fraction->left || !fraction->right) return true;
    // A numerator or denominator that is no polynomial with whole coefficients (a decimal, a
    // fraction inside) is not in lowest terms.
    polynomial::PolynomialReader reader(context, polynomial::kWholeReading);
    const std::optional<polynomial::Polynomial> numerator = reader.read(*fraction->left);
    if (!numerator) return false;
    const std::optional<polynomial::Polynomial> denominator = reader.read(*fraction->right);
    if (!denominator || denominator->terms.empty()) return false;
    return !share_a_factor(*numerator, *denominator);
}

}  // namespace qx::expr
