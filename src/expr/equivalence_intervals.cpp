// Intervals and inequalities compared as unions of intervals: each interval text is read into
// a sorted list of end points in which touching intervals are joined, and an inequality in x is
// rewritten clause by clause into an interval text first.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"
#include "mathtext/formula_routines.h"

namespace qx::expr {

namespace {

constexpr std::size_t kIntervalBuffer = 200;
constexpr std::size_t kInequalityBuffer = 1000;
constexpr std::size_t kMaxEndPoints = 20;
constexpr std::size_t kMaxClauses = 10;
constexpr std::size_t kMaxClauseLength = 29;
constexpr int kSignificantDigits = 5;
constexpr const char* kClauseCodes = "-x<>!&0123456789.";
constexpr const char* kLowerUnbounded = "-1000000<";
constexpr const char* kUpperUnbounded = "<1000000";

struct EndPoint {
    double value;
    char bracket;  // '(' or '[' for a left end, ')' or ']' for a right end
};

bool is_left_end(const EndPoint& point) { return point.bracket == '(' || point.bracket == '['; }

// A union of disjoint intervals as alternating left and right ends in increasing order.
class IntervalList {
public:
    const std::vector<EndPoint>& points() const { return points_; }

    // Adds the interval from lo to hi, joining it with the intervals it meets. Gives false
    // when the list would hold more than twenty end points.
    bool add(double lo, char opener, double hi, char closer) {
        std::size_t pos = merge_left(lo, opener);
        merge_right(pos, hi, closer);
        return points_.size() <= kMaxEndPoints;
    }

private:
    // The left end; gives where the right end's merge continues.
    std::size_t merge_left(double lo, char opener) {
        std::size_t k = 0;
        while (k < points_.size() && points_[k].value < lo) ++k;
        if (k == points_.size()) {
            points_.push_back({lo, opener});
            return points_.size();
        }
        EndPoint& at = points_[k];
        if (at.value == lo) {
            if (is_left_end(at)) {
                if (opener == '[') at.bracket = '[';
                return k + 1;
            }
            if (at.bracket == ']' || opener == '[') {
                // The intervals touch: they join.
                points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(k));
                return k;
            }
            // (.., lo) followed by (lo, ..): the point lo itself stays out.
            points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(k + 1), EndPoint{lo, '('});
            return k + 2;
        }
        if (is_left_end(at)) {
            points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(k), EndPoint{lo, opener});
            return k + 1;
        }
        return k;  // lo lies inside an interval and is absorbed
    }

    void merge_right(std::size_t pos, double hi, char closer) {
        std::size_t stop = pos;
        while (stop < points_.size() && points_[stop].value < hi) ++stop;
        points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(pos),
                      points_.begin() + static_cast<std::ptrdiff_t>(stop));
        if (pos == points_.size()) {
            points_.push_back({hi, closer});
            return;
        }
        EndPoint& at = points_[pos];
        const auto at_pos = points_.begin() + static_cast<std::ptrdiff_t>(pos);
        if (at.value == hi) {
            if (at.bracket == ')') {
                if (closer == ']') at.bracket = ']';
            } else if (at.bracket == '[' || (at.bracket == '(' && closer == ']')) {
                points_.erase(at_pos);  // the intervals touch: they join
            } else if (at.bracket == '(') {
                points_.insert(at_pos, EndPoint{hi, ')'});  // the point hi stays out
            }
            return;  // any other right end stays, and the closer is absorbed
        }
        if (is_left_end(at)) points_.insert(at_pos, EndPoint{hi, closer});
    }

    std::vector<EndPoint> points_;
};

// The value of an interval end, read as a formula without variables.
std::optional<double> end_value(FormulaContext& context, std::string_view text) {
    std::string binding;
    const double value = evaluate_formula(context, text, binding);
    if (context.syntax_error || context.undefined) return std::nullopt;
    return value;
}

// Reads every interval of the text into `list`; false when one cannot be read or the list
// overflows.
bool read_intervals(FormulaContext& context, const std::string& text, IntervalList& list) {
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = text.find_first_of("([", pos);
        if (open == std::string::npos) return true;
        // The closer: the earlier of the first ')' and the first ']' not matched by an opener
        // of their own kind after the interval's opener.
        int round = 0;
        int square = 0;
        std::size_t close = std::string::npos;
        for (std::size_t i = open + 1; i < text.size() && close == std::string::npos; ++i) {
            const char c = text[i];
            if (c == '(') ++round;
            else if (c == '[') ++square;
            else if (c == ')' && round-- == 0) close = i;
            else if (c == ']' && square-- == 0) close = i;
        }
        const std::size_t comma = text.find(',', open + 1);
        if (close == std::string::npos || comma == std::string::npos || comma > close) return false;
        const std::optional<double> lo = end_value(context, text.substr(open + 1, comma - open - 1));
        if (!lo) return false;
        const std::optional<double> hi = end_value(context, text.substr(comma + 1, close - comma - 1));
        if (!hi) return false;
        if (!list.add(*lo, text[open], *hi, text[close])) return false;
        pos = close + 1;
    }
}

bool contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

bool is_relation(char c) { return c == '<' || c == '>' || c == '!' || c == '&'; }

// Every constant sub-formula replaced by its value to five significant digits.
std::string constants_written_out(FormulaContext& context, const std::string& text) {
    std::string result;
    std::size_t copied = 0;
    std::size_t pos = 0;
    while (std::optional<equivalence::Constant> found = equivalence::next_constant(context, text, pos)) {
        result.append(text, copied, found->start - copied);
        result += mathtext::format_significant(found->value, kSignificantDigits);
        copied = pos = found->end;
    }
    result.append(text, copied, std::string::npos);
    return result;
}

// The clauses of an inequality, split at every 'o' (of "or") and ',', keeping only the codes
// of x, relations and numbers; an empty last clause is dropped.
std::optional<std::vector<std::string>> clauses_of(const std::string& text) {
    std::vector<std::string> clauses(1);
    for (char c : text) {
        if (c == 'o' || c == ',') {
            clauses.emplace_back();
        } else if (std::string_view(kClauseCodes).find(c) != std::string_view::npos) {
            clauses.back() += c;
        }
    }
    if (clauses.back().empty()) clauses.pop_back();
    if (clauses.size() > kMaxClauses) return std::nullopt;
    for (const std::string& clause : clauses)
        if (clause.size() > kMaxClauseLength) return std::nullopt;
    return clauses;
}

char less_for(char relation) { return relation == '>' ? '<' : '!'; }

// The clause read from left to right with x: greater-than signs turned round, and the open
// ends of a one-sided inequality filled with the unbounded values.
std::string rewritten(const std::string& clause) {
    std::vector<std::size_t> greater;
    for (std::size_t i = 0; i < clause.size(); ++i)
        if (clause[i] == '>' || clause[i] == '&') greater.push_back(i);
    std::string result = clause;
    if (greater.size() == 1) {
        const std::size_t p = greater[0];
        result = clause.substr(p + 1) + less_for(clause[p]) + clause.substr(0, p);
    } else if (greater.size() == 2) {
        const std::size_t p1 = greater[0];
        const std::size_t p2 = greater[1];
        result = clause.substr(p2 + 1) + less_for(clause[p2]) + "x" + less_for(clause[p1]) + clause.substr(0, p1);
    }
    if (!result.empty() && result.front() == 'x') result = kLowerUnbounded + result;
    if (!result.empty() && result.back() == 'x') result += kUpperUnbounded;
    return result;
}

// The clause lo R x R hi as the interval text of its solutions. A clause that does not have
// that shape (no x, a relation with nothing on one side, a second x) has no reading.
std::optional<std::string> clause_interval(const std::string& clause) {
    const std::size_t x = clause.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= clause.size()) return std::nullopt;
    if (clause.find('x', x + 1) != std::string::npos) return std::nullopt;
    const char before = clause[x - 1];
    const char after = clause[x + 1];
    if ((before != '<' && before != '!') || (after != '<' && after != '!')) return std::nullopt;
    const std::string lower = clause.substr(0, x - 1);
    const std::string upper = clause.substr(x + 2);
    if (lower.empty() || upper.empty()) return std::nullopt;
    if (std::any_of(lower.begin(), lower.end(), is_relation) || std::any_of(upper.begin(), upper.end(), is_relation))
        return std::nullopt;
    return std::string(1, before == '<' ? '(' : '[') + lower + "," + upper + (after == '<' ? ')' : ']');
}

}  // namespace

namespace equivalence {

bool same_interval_texts(FormulaContext& context, std::string first, std::string second) {
    std::erase(first, ' ');
    std::erase(second, ' ');
    IntervalList a;
    IntervalList b;
    if (!read_intervals(context, first, a) || !read_intervals(context, second, b)) return false;
    const std::vector<EndPoint>& points_a = a.points();
    const std::vector<EndPoint>& points_b = b.points();
    if (points_a.size() != points_b.size()) return false;
    for (std::size_t i = 0; i < points_a.size(); ++i) {
        if (points_a[i].bracket != points_b[i].bracket) return false;
        if (!nearly_equal(points_a[i].value, points_b[i].value)) return false;
    }
    return true;
}

}  // namespace equivalence

bool sameintervals(FormulaContext& context, std::string_view first, std::string_view second) {
    std::optional<std::string> a = equivalence::working_text(first, kIntervalBuffer);
    std::optional<std::string> b = equivalence::working_text(second, kIntervalBuffer);
    if (!a || !b) return false;
    return equivalence::same_interval_texts(context, std::move(*a), std::move(*b));
}

bool sameinequal(FormulaContext& context, std::string_view first, std::string_view second) {
    std::optional<std::string> a = equivalence::working_text(first, kInequalityBuffer);
    std::optional<std::string> b = equivalence::working_text(second, kInequalityBuffer);
    if (!a || !b) return false;
    for (std::string* text : {&*a, &*b})
        for (char& c : *text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (contains(*a, "all") || contains(*b, "all")) return contains(*a, "all") && contains(*b, "all");
    if (contains(*a, "null") || contains(*b, "null")) return contains(*a, "null") && contains(*b, "null");

    std::string intervals[2];
    std::size_t clause_count[2] = {0, 0};
    const std::string* texts[2] = {&*a, &*b};
    for (int side = 0; side < 2; ++side) {
        const std::string& text = *texts[side];
        if (std::none_of(text.begin(), text.end(), is_relation)) return false;
        const std::optional<std::vector<std::string>> clauses = clauses_of(constants_written_out(context, text));
        if (!clauses) return false;
        clause_count[side] = clauses->size();
        for (const std::string& clause : *clauses) {
            const std::optional<std::string> interval = clause_interval(rewritten(clause));
            if (!interval) return false;
            intervals[side] += *interval;
        }
    }
    if (clause_count[0] != clause_count[1]) return false;
    return equivalence::same_interval_texts(context, intervals[0], intervals[1]);
}

}  // namespace qx::expr
