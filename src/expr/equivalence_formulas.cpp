// Formulas compared by value: sameexpres samples both formulas at random points around ten
// centres on both sides of 0 (and further out when they have few values there, at whole
// numbers when they hold a factorial); samefactors then requires every factor of the first
// formula that is not constant to be a constant multiple of a factor of the second.
#include <array>
#include <cmath>
#include <vector>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"

namespace qx::expr {

namespace {

using equivalence::LetterSet;

constexpr std::size_t kFormulaBuffer = 200;
constexpr std::array<double, 10> kCentres = {20, 0.5, -10, -0.5, 0.8, -0.8, 2.5, -2.5, 10, -20};
// Searched only when the ten centres give too few points where both formulas have a value:
// formulas defined only far from 0 (the root of x - 30) are compared there, near the edge of
// their domain first, where formulas that differ show it most.
constexpr std::array<double, 38> kFurtherCentres = {
    0.3,  -0.3,  5,    -5,    25,   -25,  32,   -32,  40,   -40,  50,   -50,  64,
    -64,  80,    -80,  100,  -100,  125,  -125, 160,  -160, 200,  -200, 250,  -250,
    320,  -320,  400,  -400, 500,   -500, 640,  -640, 800,  -800, 1000, -1000};
constexpr double kSpreadUnit = 1.0 / 65534;
constexpr double kSpreadOffset = 0.25;
constexpr int kPointsPerCentre = 3;
// Formulas with a factorial are compared at this many points of whole numbers 0 to 12.
constexpr int kWholeNumberPoints = 30;
constexpr int kWholeNumberRange = 13;
// Agreement needs at least this many points where both formulas have a value.
constexpr int kDecidingMatches = 3;

constexpr double kAbsoluteTolerance = 1e-5;
constexpr std::array<double, 4> kFactorSettings = {0.21, -0.22, 2.23, -2.24};
constexpr double kRatioBase = 0.22;
constexpr double kRatioSpread = 0.01;
constexpr int kRatioTrials = 4;
constexpr int kRatioAgreements = 3;  // counted from 1
constexpr std::size_t kMaxFactors = 10;

// The value of a tree, or nothing when it is undefined.
std::optional<double> value_of(FormulaContext& context, ExprNode& node) {
    const double value = evaluate_tree(context, node);
    if (context.undefined) return std::nullopt;
    return value;
}

// The operands of the top-level product, flattened left to right through nested products,
// or the whole tree; a power stands for its base and a square root for its radicand. Gives
// false when there are more than ten.
bool collect_factors(ExprNode& node, std::vector<ExprNode*>& factors) {
    if (node.kind == NodeKind::product && node.left && node.right)
        return collect_factors(*node.left, factors) && collect_factors(*node.right, factors);
    if (factors.size() == kMaxFactors) return false;
    ExprNode* factor = &node;
    if ((factor->kind == NodeKind::power || factor->kind == NodeKind::square_root) && factor->left)
        factor = factor->left.get();
    factors.push_back(factor);
    return true;
}

void set_letters(FormulaContext& context, const LetterSet& letters, double value) {
    for (int slot = 0; slot < kVariableCount; ++slot)
        if (letters[static_cast<std::size_t>(slot)]) context.variables[static_cast<std::size_t>(slot)] = value;
}

// A factor is constant when it is defined at the four settings and keeps its first value.
bool is_constant_factor(FormulaContext& context, const LetterSet& letters, ExprNode& factor) {
    std::optional<double> first;
    for (double setting : kFactorSettings) {
        set_letters(context, letters, setting);
        const std::optional<double> value = value_of(context, factor);
        if (!value) return false;
        if (!first) first = value;
        else if (std::fabs(*value - *first) > kAbsoluteTolerance) return false;
    }
    return true;
}

// Up to four trials at random points near 0.22: two ratios F/G that agree with the previous
// trial's ratio make G proportional; a trial where either is undefined ends the search.
bool is_proportional(FormulaContext& context, RandomGenerator& random, const LetterSet& letters, ExprNode& f,
                     ExprNode& g) {
    int agreements = 1;
    double previous_ratio = 0.0;
    for (int trial = 0; trial < kRatioTrials; ++trial) {
        for (int slot = 0; slot < kVariableCount; ++slot)
            if (letters[static_cast<std::size_t>(slot)])
                context.variables[static_cast<std::size_t>(slot)] =
                    kRatioBase + kRatioSpread * random.next() / RandomGenerator::kMax;
        const std::optional<double> f_value = value_of(context, f);
        if (!f_value) return false;
        const std::optional<double> g_value = value_of(context, g);
        if (!g_value) return false;
        if (*g_value != 0.0) {
            const double ratio = *f_value / *g_value;
            if (std::fabs(ratio - previous_ratio) < kAbsoluteTolerance) ++agreements;
            previous_ratio = ratio;
            if (agreements >= kRatioAgreements) return true;
        }
    }
    return false;
}

// Both texts as working copies, the letters either of them uses, and both parsed; nothing when
// a text is too long or does not parse.
struct ParsedPair {
    LetterSet letters{};
    ExprTree first;
    ExprTree second;
};

std::optional<ParsedPair> parse_pair(FormulaContext& context, std::string_view first,
                                     std::string_view second) {
    const std::optional<std::string> a = equivalence::working_text(first, kFormulaBuffer);
    const std::optional<std::string> b = equivalence::working_text(second, kFormulaBuffer);
    if (!a || !b) return std::nullopt;
    ParsedPair pair;
    equivalence::note_letters(*a, pair.letters);
    equivalence::note_letters(*b, pair.letters);
    pair.first = parse_formula(context, *a);
    if (context.syntax_error || !pair.first) return std::nullopt;
    pair.second = parse_formula(context, *b);
    if (context.syntax_error || !pair.second) return std::nullopt;
    return pair;
}

// What the test points of sameexpres showed: how many points agreed, and on which side of 0
// each formula had a value (index 0 the positive side, 1 the negative side).
struct SampleTally {
    int matches = 0;
    std::array<std::array<bool, 2>, 2> defined{};  // [formula][side]
    std::array<bool, 2> only_one_defined{};        // [side]: a point where one formula had a value

    bool two_sided(std::size_t formula) const { return defined[formula][0] && defined[formula][1]; }
    // Formulas that agree where both have a value still differ when their domains differ by
    // more than single points: one has values on both sides of 0 and the other on one side only
    // (ln x² against 2 ln x), or on both sides there are points where only one has a value
    // (x² - 1 against the square of the root of x² - 1). A gap at one point, as in
    // (x² - 1)/(x - 1) against x + 1, is never a test point.
    bool domains_differ() const {
        return two_sided(0) != two_sided(1) || (only_one_defined[0] && only_one_defined[1]);
    }
};

bool holds_factorial(const ExprNode* node) {
    if (!node) return false;
    return node->kind == NodeKind::factorial || holds_factorial(node->left.get()) || holds_factorial(node->right.get());
}

enum class PointVerdict { agree, differ, not_compared };

// Compares both formulas at one point where the letters already hold their values, and
// tallies it on the side of 0 given. A point where either has no value is not compared.
PointVerdict compare_at_point(FormulaContext& context, const ParsedPair& pair, std::size_t side,
                              SampleTally& tally) {
    const std::optional<double> value_a = value_of(context, *pair.first);
    const std::optional<double> value_b = value_of(context, *pair.second);
    if (value_a) tally.defined[0][side] = true;
    if (value_b) tally.defined[1][side] = true;
    if (value_a.has_value() != value_b.has_value()) tally.only_one_defined[side] = true;
    if (!value_a || !value_b) return PointVerdict::not_compared;
    if (!nearly_equal(*value_a, *value_b)) return PointVerdict::differ;
    ++tally.matches;
    return PointVerdict::agree;
}

// A factorial has values at whole numbers only (it truncates anything else), so formulas
// that hold one are compared where it means what it says: every letter a whole number from 0
// to 12, drawn at random for each point.
bool sample_whole_numbers(FormulaContext& context, RandomGenerator& random, const ParsedPair& pair,
                          SampleTally& tally) {
    for (int point = 0; point < kWholeNumberPoints; ++point) {
        for (int slot = 0; slot < kVariableCount; ++slot)
            if (pair.letters[static_cast<std::size_t>(slot)])
                context.variables[static_cast<std::size_t>(slot)] = random.next() % kWholeNumberRange;
        if (compare_at_point(context, pair, 0, tally) == PointVerdict::differ) return false;
    }
    return true;
}

// Samples both formulas at up to three points around `centre`, every noted letter given its
// own value within 0.25 of it. Gives false at the first point where both have a value and
// the values differ.
bool sample_centre(FormulaContext& context, RandomGenerator& random, const ParsedPair& pair, double centre,
                   SampleTally& tally) {
    const std::size_t side = centre < 0 ? 1 : 0;
    for (int point = 0; point < kPointsPerCentre; ++point) {
        for (int slot = 0; slot < kVariableCount; ++slot)
            if (pair.letters[static_cast<std::size_t>(slot)])
                context.variables[static_cast<std::size_t>(slot)] =
                    random.next() * kSpreadUnit + centre - kSpreadOffset;
        const PointVerdict verdict = compare_at_point(context, pair, side, tally);
        if (verdict == PointVerdict::differ) return false;
        // A point where either formula has no value moves on to the next centre.
        if (verdict == PointVerdict::not_compared) break;
    }
    return true;
}

}  // namespace

bool sameexpres(FormulaContext& context, RandomGenerator& random, std::string_view first,
                std::string_view second) {
    std::optional<ParsedPair> pair = parse_pair(context, first, second);
    if (!pair) return false;
    SampleTally tally;
    if (holds_factorial(pair->first.get()) || holds_factorial(pair->second.get())) {
        if (!sample_whole_numbers(context, random, *pair, tally)) return false;
        return tally.matches >= kDecidingMatches && !tally.domains_differ();
    }
    for (double centre : kCentres)
        if (!sample_centre(context, random, *pair, centre, tally)) return false;
    if (tally.matches < kDecidingMatches)
        for (double centre : kFurtherCentres)
            if (!sample_centre(context, random, *pair, centre, tally)) return false;
    // Formulas with no value at any test point are not thereby equal: nothing was compared.
    if (tally.matches < kDecidingMatches) return false;
    return !tally.domains_differ();
}

bool samedintegrals(FormulaContext& context, RandomGenerator& random, std::string_view first,
                    std::string_view second) {
    return sameexpres(context, random, first, second);
}

bool samefactors(FormulaContext& context, RandomGenerator& random, std::string_view first,
                 std::string_view second) {
    if (!sameexpres(context, random, first, second)) return false;
    std::optional<ParsedPair> pair = parse_pair(context, first, second);
    if (!pair) return false;
    // The letter a takes no part: it keeps the value of sameexpres's last test point.
    LetterSet& letters = pair->letters;
    letters[0] = false;
    ExprTree& tree_a = pair->first;
    ExprTree& tree_b = pair->second;
    std::vector<ExprNode*> factors_a;
    std::vector<ExprNode*> factors_b;
    if (!collect_factors(*tree_a, factors_a) || !collect_factors(*tree_b, factors_b)) return false;

    for (ExprNode* f : factors_a) {
        if (is_constant_factor(context, letters, *f)) continue;
        bool partnered = false;
        for (ExprNode* g : factors_b) {
            if (is_proportional(context, random, letters, *f, *g)) {
                partnered = true;
                break;
            }
        }
        if (!partnered) return false;
    }
    return true;
}

}  // namespace qx::expr
