// Intervals compared as unions: each interval text is read into a sorted list of end points in
// which touching intervals are joined. The inequalities' solution intervals are joined the same
// way.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"

namespace qx::expr {

namespace {

constexpr std::size_t kIntervalBuffer = 200;
constexpr std::size_t kMaxEndPoints = 20;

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

// Reads every interval of the text into `list`, and what stands between and after them into
// `outside` (a ';' for each interval); false when one cannot be read or the list overflows.
bool read_intervals(FormulaContext& context, const std::string& text, IntervalList& list, std::string& outside) {
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = text.find_first_of("([", pos);
        outside += text.substr(pos, open == std::string::npos ? std::string::npos : open - pos);
        if (open == std::string::npos) return true;
        outside += ';';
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

}  // namespace

namespace equivalence {

namespace {

bool same_lists(const IntervalList& a, const IntervalList& b) {
    const std::vector<EndPoint>& points_a = a.points();
    const std::vector<EndPoint>& points_b = b.points();
    if (points_a.size() != points_b.size()) return false;
    for (std::size_t i = 0; i < points_a.size(); ++i) {
        if (points_a[i].bracket != points_b[i].bracket) return false;
        if (!nearly_equal(points_a[i].value, points_b[i].value)) return false;
    }
    return true;
}

}  // namespace

bool same_interval_texts(FormulaContext& context, std::string first, std::string second) {
    std::erase(first, ' ');
    std::erase(second, ' ');
    IntervalList a;
    IntervalList b;
    std::string outside_a;
    std::string outside_b;
    if (!read_intervals(context, first, a, outside_a) || !read_intervals(context, second, b, outside_b))
        return false;
    // A number outside every interval ("(1,2) 7") is part of the answer too.
    return same_lists(a, b) && same_constants_in_order(context, outside_a, outside_b);
}

bool same_unions(const std::vector<Interval>& first, const std::vector<Interval>& second) {
    IntervalList a;
    IntervalList b;
    for (const Interval& i : first)
        if (!a.add(i.lo, i.opener, i.hi, i.closer)) return false;
    for (const Interval& i : second)
        if (!b.add(i.lo, i.opener, i.hi, i.closer)) return false;
    return same_lists(a, b);
}

}  // namespace equivalence

bool sameintervals(FormulaContext& context, std::string_view first, std::string_view second) {
    std::optional<std::string> a = equivalence::working_text(first, kIntervalBuffer);
    std::optional<std::string> b = equivalence::working_text(second, kIntervalBuffer);
    if (!a || !b) return false;
    return equivalence::same_interval_texts(context, std::move(*a), std::move(*b));
}

}  // namespace qx::expr
