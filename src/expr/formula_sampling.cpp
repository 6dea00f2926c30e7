// Sampling in blocks: the letters of a block's points are laid out at once, both formulas are
// evaluated over the whole block, and the points are then read in order. Only where two values
// fall outside the grading band, or only one formula has a value, is the point looked at again,
// one formula at a time, for its rounding noise or the reason it has no value.
#include "expr/formula_sampling.h"

#include <bit>
#include <cmath>
#include <limits>

#include "expr/equivalence.h"
#include "expr/expr.h"
#include "expr/formula_noise.h"
#include "expr/formula_parser.h"

namespace qx::expr::equivalence {

namespace {

// Two values whose difference is within this many times the sum of their noise bounds agree:
// the bounds are first-order estimates, and a library function may round by a unit more.
constexpr double kNoiseMargin = 4.0;
// The edge of a domain is found in rounds, each narrowing the stretch where it lies to a 32nd.
constexpr int kEdgeRounds = 3;
// The points near an edge lie at these fractions of the way from the edge to the inner point,
// spaced evenly in their logarithm.
constexpr double kNearestFraction = 1e-6;

// Formula variables the steps read that are none of the pair's letters keep, at every point,
// the value the context holds. The letters are table values, never the marker.
void broadcast_other_slots(const FormulaContext& context, const ParsedPair& pair, PointBlock& points) {
    points.marked = 0;
    for (std::uint32_t others = pair.other_slots; others != 0; others &= others - 1) {
        const auto slot = static_cast<std::size_t>(std::countr_zero(others));
        points.letters[slot].fill(context.variables[slot]);
        if (context.variables[slot] == kUndefinedMarker) points.marked |= 1u << slot;
    }
}

std::size_t read_slot(const ParsedPair& pair, int k) {
    return static_cast<std::size_t>(pair.read[static_cast<std::size_t>(k)]);
}

// Puts the letters of point `index` into the formula variables.
void set_letters(FormulaContext& context, const ParsedPair& pair, const PointBlock& points, int index) {
    for (int k = 0; k < pair.read_count; ++k) {
        const std::size_t slot = read_slot(pair, k);
        context.variables[slot] = points.letters[slot][static_cast<std::size_t>(index)];
    }
}

void evaluate_formula(FormulaContext& context, const ParsedPair& pair, const SampledFormula& formula,
                      const PointBlock& points, PointValues& out) {
    if (formula.steps) {
        formula.steps->evaluate(points, out);
        return;
    }
    for (int i = 0; i < points.count; ++i) {
        set_letters(context, pair, points, i);
        const double value = evaluate_tree(context, *formula.tree);
        out.value[static_cast<std::size_t>(i)] = context.undefined ? std::numeric_limits<double>::quiet_NaN() : value;
    }
}

struct BlockValues {
    PointValues a;
    PointValues b;
};

void evaluate_pair(FormulaContext& context, const ParsedPair& pair, const PointBlock& points, BlockValues& values) {
    evaluate_formula(context, pair, pair.first, points, values.a);
    evaluate_formula(context, pair, pair.second, points, values.b);
}

// Values outside the grading band still agree when rounding alone may have parted them, as it
// parts sin²x + cos²x − 1 from 0 or (a + b)(a − b) from a² − b² where a is near b.
bool agree_within_noise(FormulaContext& context, const ParsedPair& pair, double a, double b) {
    const PointEstimate first = estimate_at(context, *pair.first.tree);
    const PointEstimate second = estimate_at(context, *pair.second.tree);
    return std::fabs(a - b) <= kNoiseMargin * (first.noise + second.noise);
}

// A point where only one formula has a value shows different domains when the other has none
// in mathematics, not merely none in the arithmetic (an overflow, a divisor below 1e-6).
bool lacks_by_domain(FormulaContext& context, const ParsedPair& pair, bool first_defined) {
    const SampledFormula& lacking = first_defined ? pair.second : pair.first;
    return estimate_at(context, *lacking.tree).lack == Lack::domain;
}

double squared_distance(const ParsedPair& pair, const PointBlock& block, int p, int q) {
    double sum = 0.0;
    for (int k = 0; k < pair.read_count; ++k) {
        const PointRow& row = block.letters[read_slot(pair, k)];
        const double d = row[static_cast<std::size_t>(p)] - row[static_cast<std::size_t>(q)];
        sum += d * d;
    }
    return sum;
}

// The point at fraction t of the way from point `from` to point `to` of `block`, into `lane`.
void place_between(const ParsedPair& pair, const PointBlock& block, int from, int to, double t, PointBlock& out,
                   std::size_t lane) {
    for (int k = 0; k < pair.read_count; ++k) {
        const std::size_t slot = read_slot(pair, k);
        const double start = block.letters[slot][static_cast<std::size_t>(from)];
        const double end = block.letters[slot][static_cast<std::size_t>(to)];
        out.letters[slot][lane] = start + t * (end - start);
    }
}

}  // namespace

std::optional<ParsedPair> parse_pair(FormulaContext& context, std::string_view first, std::string_view second,
                                     std::size_t buffer_bytes, NodePool& pool) {
    const std::optional<std::string_view> a = working_view(first, buffer_bytes);
    const std::optional<std::string_view> b = working_view(second, buffer_bytes);
    if (!a || !b) return std::nullopt;
    ParsedPair pair;
    note_letters(*a, pair.letters);
    note_letters(*b, pair.letters);
    // One parser for both texts, as parse_formula would parse each.
    FormulaParser parser(&pool);
    pair.first.tree = parser.parse(*a, context.syntax_error);
    if (context.syntax_error || !pair.first.tree) return std::nullopt;
    pair.second.tree = parser.parse(*b, context.syntax_error);
    if (context.syntax_error || !pair.second.tree) return std::nullopt;
    return pair;
}

void compile_pair(const FormulaContext& context, ParsedPair& pair, CompiledPair& compiled) {
    pair.first.steps = compiled.first.compile(*pair.first.tree, context.factorials) ? &compiled.first : nullptr;
    pair.second.steps = compiled.second.compile(*pair.second.tree, context.factorials) ? &compiled.second : nullptr;
    std::uint32_t read = 0;
    if (pair.first.steps) read |= pair.first.steps->slots_read();
    if (pair.second.steps) read |= pair.second.steps->slots_read();
    std::uint32_t letters = 0;
    for (int slot = 0; slot < kVariableCount; ++slot)
        if (pair.letters[static_cast<std::size_t>(slot)]) letters |= 1u << slot;
    pair.other_slots = read & ~letters;
    // A formula walked as a tree may read any of the letters.
    if (!pair.first.steps || !pair.second.steps) read = ~0u;
    pair.read_count = 0;
    for (int slot = 0; slot < kVariableCount; ++slot)
        if (((read & letters) >> slot) & 1u) pair.read[static_cast<std::size_t>(pair.read_count++)] = slot;
}

void fill_from_table(const FormulaContext& context, const ParsedPair& pair, const PointTable& table, double scale,
                     PointBlock& block) {
    for (int k = 0; k < pair.read_count; ++k) {
        const PointRow& row = table[static_cast<std::size_t>(k)];
        PointRow& letters = block.letters[read_slot(pair, k)];
        for (std::size_t p = 0; p < row.size(); ++p) letters[p] = row[p] * scale;
    }
    // Without letters every point is the same point: one is evaluated (an integral with
    // numbers for limits is worked out once, not 32 times).
    block.count = pair.read_count == 0 ? 1 : kTablePoints;
    broadcast_other_slots(context, pair, block);
}

bool compare_block(FormulaContext& context, const ParsedPair& pair, const PointBlock& block, DomainRule rule,
                   SampleTally& tally, BlockStates& states) {
    BlockValues values;
    evaluate_pair(context, pair, block, values);
    for (int i = 0; i < block.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool a = values.a.defined(at);
        const bool b = values.b.defined(at);
        states[at] = a && b ? PointState::both : a || b ? PointState::one : PointState::neither;
        if (a && b) {
            if (relatively_equal(values.a.value[at], values.b.value[at])) {
                ++tally.matches;
                continue;
            }
            set_letters(context, pair, block, i);
            if (!agree_within_noise(context, pair, values.a.value[at], values.b.value[at])) return false;
            ++tally.matches;
        } else if (a != b && rule == DomainRule::compare) {
            set_letters(context, pair, block, i);
            if (lacks_by_domain(context, pair, a)) {
                tally.domains_differ = true;
                return false;
            }
        }
    }
    set_letters(context, pair, block, block.count - 1);
    return true;
}

std::optional<EdgeEnds> closest_edge(const ParsedPair& pair, const PointBlock& block, const BlockStates& states) {
    std::optional<EdgeEnds> closest;
    double closest_distance = std::numeric_limits<double>::infinity();
    for (int inside = 0; inside < block.count; ++inside) {
        if (states[static_cast<std::size_t>(inside)] != PointState::both) continue;
        for (int outside = 0; outside < block.count; ++outside) {
            if (states[static_cast<std::size_t>(outside)] == PointState::both) continue;
            const double distance = squared_distance(pair, block, inside, outside);
            if (distance < closest_distance) {
                closest_distance = distance;
                closest = EdgeEnds{outside, inside};
            }
        }
    }
    return closest;
}

void fill_near_edge(FormulaContext& context, const ParsedPair& pair, const PointBlock& block, EdgeEnds ends,
                    PointBlock& near_edge) {
    near_edge.count = kBlockPoints;
    broadcast_other_slots(context, pair, near_edge);
    // The edge lies between the fractions low and high of the way from outside to inside; each
    // round looks at 32 evenly spaced fractions up to high and keeps the stretch before the
    // first where both formulas have values.
    double low = 0.0;
    double high = 1.0;
    BlockValues values;
    for (int round = 0; round < kEdgeRounds; ++round) {
        const double step = (high - low) / kBlockPoints;
        for (std::size_t lane = 0; lane < kBlockPoints; ++lane)
            place_between(pair, block, ends.outside, ends.inside, low + step * static_cast<double>(lane + 1), near_edge,
                          lane);
        evaluate_pair(context, pair, near_edge, values);
        std::size_t first = 0;
        while (first + 1 < kBlockPoints && !(values.a.defined(first) && values.b.defined(first))) ++first;
        high = low + step * static_cast<double>(first + 1);
        low = high - step;
    }
    // From just inside the edge to the inner point, closest to the edge first.
    for (std::size_t lane = 0; lane < kBlockPoints; ++lane) {
        const double fraction = std::pow(kNearestFraction, 1.0 - static_cast<double>(lane) / (kBlockPoints - 1));
        place_between(pair, block, ends.outside, ends.inside, high + fraction * (1.0 - high), near_edge, lane);
    }
}

}  // namespace qx::expr::equivalence
