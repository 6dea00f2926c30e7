// Inequalities in x compared by their solution sets: every clause (the parts of a text joined
// by "or" or commas) is solved as a chain of linear inequalities, dividing by a negative
// coefficient turning the relation and ≠ leaving out one point, and the clauses' intervals are
// joined into one union. A relation in which x cancels holds for every x or for none.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"
#include "mathtext/codes.h"

namespace qx::expr {

namespace {

using equivalence::Interval;

constexpr std::size_t kInequalityBuffer = 1000;
constexpr std::size_t kMaxClauses = 10;
// The open ends of a one-sided inequality, the number the parser gives the infinity sign.
constexpr double kUnbounded = 1000000;
constexpr int kSlotX = 'x' - 'a';
// Where a side's slope is checked: a linear side has the value its value at 0 and its slope
// give.
constexpr double kLinearityChecks[] = {-2.5, 3.7};
// A coefficient of x below this is no coefficient: the relation does not involve x.
constexpr double kNoSlope = 1e-9;
// Roots are kept to twelve significant digits, so that the same end point reached by two
// routes (x < 1/3 and 3x >= 1) is one number.
constexpr const char* kRootFormat = "%.12g";

constexpr auto kNotEqual = static_cast<char>(mathtext::MT_NOT_EQUAL);

bool is_relation(char c) { return c == '<' || c == '>' || c == '!' || c == '&' || c == kNotEqual; }
bool is_strict(char relation) { return relation == '<' || relation == '>'; }
bool is_less(char relation) { return relation == '<' || relation == '!'; }

// Words that name the whole line or the empty set instead of an inequality.
constexpr std::string_view kAllRealsWords[] = {"all"};
constexpr std::string_view kNoRealsWords[] = {"null", "none", "no solution"};

template <std::size_t N>
bool contains_any(const std::string& text, const std::string_view (&words)[N]) {
    for (std::string_view word : words)
        if (text.find(word) != std::string::npos) return true;
    return false;
}

// The text cut at every occurrence of one of the words or separators; the pieces in order.
std::vector<std::string> split_at(const std::string& text, std::initializer_list<std::string_view> cuts) {
    std::vector<std::string> pieces(1);
    std::size_t i = 0;
    while (i < text.size()) {
        bool cut = false;
        for (std::string_view word : cuts) {
            if (text.compare(i, word.size(), word) == 0) {
                pieces.emplace_back();
                i += word.size();
                cut = true;
                break;
            }
        }
        if (!cut) pieces.back() += text[i++];
    }
    return pieces;
}

bool is_blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The set of x that a clause leaves: one interval that may be empty, less the points that a
// relation ≠ leaves out.
struct Solutions {
    double lo = -kUnbounded;
    bool lo_closed = false;
    double hi = kUnbounded;
    bool hi_closed = false;
    std::vector<double> excluded;

    bool empty() const { return lo > hi || (lo == hi && !(lo_closed && hi_closed)); }

    void keep_below(double root, bool closed) {
        if (root < hi || (root == hi && !closed)) {
            hi = root;
            hi_closed = closed;
        }
    }
    void keep_above(double root, bool closed) {
        if (root > lo || (root == lo && !closed)) {
            lo = root;
            lo_closed = closed;
        }
    }
    void keep_none() {
        lo = kUnbounded;
        hi = -kUnbounded;
    }
};

double kept_root(double root) {
    char text[32];
    std::snprintf(text, sizeof text, kRootFormat, root);
    return std::strtod(text, nullptr);
}

// The two sides of a relation, each parsed on its own so that a bracket cannot pair across
// the relation sign.
struct Sides {
    ExprTree left;
    ExprTree right;
};

std::optional<Sides> parse_sides(FormulaContext& context, const std::string& left, const std::string& right) {
    if (is_blank(left) || is_blank(right)) return std::nullopt;
    Sides sides;
    sides.left = parse_formula(context, left);
    if (context.syntax_error || !sides.left) return std::nullopt;
    sides.right = parse_formula(context, right);
    if (context.syntax_error || !sides.right) return std::nullopt;
    return sides;
}

// left - right with x set, or nothing when either side has no value there.
std::optional<double> difference_at(FormulaContext& context, Sides& sides, double x) {
    context.variables.fill(kUndefinedMarker);
    context.variables[kSlotX] = x;
    const double left = evaluate_tree(context, *sides.left);
    if (context.undefined) return std::nullopt;
    const double right = evaluate_tree(context, *sides.right);
    if (context.undefined) return std::nullopt;
    return left - right;
}

// left R right, as a condition on x: the difference left - right is linear in x, a·x + b, and
// a·x + b R 0 is solved for x (turning R when a is negative). False when a side does not parse
// or the difference is not linear in x.
bool solve_relation(FormulaContext& context, const std::string& left, char relation, const std::string& right,
                    Solutions& solutions) {
    std::optional<Sides> sides = parse_sides(context, left, right);
    if (!sides) return false;
    const std::optional<double> at_zero = difference_at(context, *sides, 0.0);
    const std::optional<double> at_one = difference_at(context, *sides, 1.0);
    if (!at_zero || !at_one) return false;
    const double slope = *at_one - *at_zero;
    for (double x : kLinearityChecks) {
        const std::optional<double> value = difference_at(context, *sides, x);
        if (!value || !nearly_equal(*at_zero + slope * x, *value)) return false;
    }
    const bool strict = is_strict(relation);
    if (std::fabs(slope) < kNoSlope) {
        // x cancels: the relation b R 0 holds for every x or for none (x + 1 > x, x > x + 1).
        const double b = std::fabs(*at_zero) < kNoSlope ? 0.0 : *at_zero;
        const bool holds = relation == kNotEqual ? b != 0
                           : is_less(relation)   ? (strict ? b < 0 : b <= 0)
                                                 : (strict ? b > 0 : b >= 0);
        if (!holds) solutions.keep_none();
        return true;
    }
    const double root = kept_root(-*at_zero / slope);
    if (relation == kNotEqual) {
        solutions.excluded.push_back(root);
        return true;
    }
    // a·x + b < 0 is x < root for a > 0 and x > root for a < 0.
    if (is_less(relation) == (slope > 0))
        solutions.keep_below(root, !strict);
    else
        solutions.keep_above(root, !strict);
    return true;
}

// A chain p0 R1 p1 R2 p2 ...: every neighbouring pair must hold.
bool solve_chain(FormulaContext& context, const std::string& chain, Solutions& solutions) {
    std::vector<std::string> parts(1);
    std::vector<char> relations;
    for (char c : chain) {
        if (is_relation(c)) {
            relations.push_back(c);
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    if (relations.empty()) return false;
    for (std::size_t i = 0; i < relations.size(); ++i)
        if (!solve_relation(context, parts[i], relations[i], parts[i + 1], solutions)) return false;
    return true;
}

// The clause's solutions as intervals: its interval cut at every point it leaves out.
void add_intervals(Solutions& solutions, std::vector<Interval>& intervals) {
    if (solutions.empty()) return;
    std::sort(solutions.excluded.begin(), solutions.excluded.end());
    double lo = solutions.lo;
    char opener = solutions.lo_closed ? '[' : '(';
    char closer = solutions.hi_closed ? ']' : ')';
    for (double point : solutions.excluded) {
        if (point < lo || point > solutions.hi) continue;
        if (point == solutions.hi) {
            closer = ')';
        } else if (point == lo) {
            opener = '(';
        } else {
            intervals.push_back({lo, opener, point, ')'});
            lo = point;
            opener = '(';
        }
    }
    if (lo < solutions.hi || (opener == '[' && closer == ']')) intervals.push_back({lo, opener, solutions.hi, closer});
}

// The solution intervals of a text's clauses; nothing when a clause has no reading as linear
// inequalities in x. The words for all reals and for none stand for the whole line and the
// empty set.
std::optional<std::vector<Interval>> solution_intervals(FormulaContext& context, const std::string& text) {
    if (contains_any(text, kAllRealsWords)) return std::vector<Interval>{{-kUnbounded, '(', kUnbounded, ')'}};
    if (contains_any(text, kNoRealsWords)) return std::vector<Interval>{};
    if (std::none_of(text.begin(), text.end(), is_relation)) return std::nullopt;
    std::vector<std::string> clauses = split_at(text, {"or", ","});
    if (!clauses.empty() && is_blank(clauses.back())) clauses.pop_back();
    if (clauses.size() > kMaxClauses) return std::nullopt;
    std::vector<Interval> intervals;
    for (const std::string& clause : clauses) {
        // A clause says something about x only when it names x (3 < 5 does not).
        if (clause.find('x') == std::string::npos) return std::nullopt;
        Solutions solutions;
        for (const std::string& chain : split_at(clause, {"and"}))
            if (!solve_chain(context, chain, solutions)) return std::nullopt;
        add_intervals(solutions, intervals);
    }
    return intervals;
}

}  // namespace

bool sameinequal(FormulaContext& context, std::string_view first, std::string_view second) {
    std::optional<std::string> a = equivalence::working_text(first, kInequalityBuffer);
    std::optional<std::string> b = equivalence::working_text(second, kInequalityBuffer);
    if (!a || !b) return false;
    for (std::string* text : {&*a, &*b})
        for (char& c : *text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::optional<std::vector<Interval>> solutions_a = solution_intervals(context, *a);
    if (!solutions_a) return false;
    const std::optional<std::vector<Interval>> solutions_b = solution_intervals(context, *b);
    if (!solutions_b) return false;
    return equivalence::same_unions(*solutions_a, *solutions_b);
}

}  // namespace qx::expr
