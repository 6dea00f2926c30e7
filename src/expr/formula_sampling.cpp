// Sampling in blocks. The letters of a block's points are drawn as if every point were
// compared; the points are then read in order, and where one ends its centre early (a formula
// without a value there) the generator is set back to just after that point and the next block
// starts from the next centre, as one-at-a-time sampling would have drawn it. A block is one
// centre at first and after such a break, and ten centres after a block read to its end.
#include "expr/formula_sampling.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "expr/equivalence.h"
#include "expr/expr.h"
#include "expr/formula_parser.h"

namespace qx::expr::equivalence {

namespace {

constexpr double kSpreadUnit = 1.0 / 65534;
constexpr double kSpreadOffset = 0.25;
constexpr int kPointsPerCentre = 3;
constexpr std::size_t kCentresPerBlock = kBlockPoints / kPointsPerCentre;
constexpr int kWholeNumberPoints = 30;
constexpr int kWholeNumberRange = 13;
static_assert(kWholeNumberPoints <= kBlockPoints);

// The points of one block beside their letters and the generator's state before each point's
// letters. Around centres, point p is at place p % 3 of the block's centre p / 3.
struct PlannedBlock {
    PointBlock points;
    std::array<std::uint32_t, kBlockPoints> state_before;
};

// The generator's state after k draws from state s is M_k·s + I_k (mod 2^32): letters no formula
// reads are drawn in one step.
struct Jump {
    std::uint32_t multiplier;
    std::uint32_t increment;
};
constexpr std::array<Jump, kVariableCount + 1> kJumps = [] {
    std::array<Jump, kVariableCount + 1> jumps{};
    jumps[0] = {1u, 0u};
    for (std::size_t k = 1; k < jumps.size(); ++k)
        jumps[k] = {jumps[k - 1].multiplier * RandomGenerator::kMultiplier,
                    jumps[k - 1].increment * RandomGenerator::kMultiplier + RandomGenerator::kIncrement};
    return jumps;
}();

std::uint32_t jumped(std::uint32_t state, int draws) {
    const Jump& jump = kJumps[static_cast<std::size_t>(draws)];
    return jump.multiplier * state + jump.increment;
}

// Draws one point's letters from `state`, keeping those the formulas read; gives the state
// after them all. `value` makes a letter's value from the number drawn.
template <typename Value>
std::uint32_t draw_point(const ParsedPair& pair, std::uint32_t state, PointBlock& points, std::size_t lane,
                         Value value) {
    for (int k = 0; k < pair.kept_count; ++k) {
        const ParsedPair::KeptLetter& letter = pair.kept[static_cast<std::size_t>(k)];
        state = jumped(state, letter.skipped + 1);
        points.letters[static_cast<std::size_t>(letter.slot)][lane] = value(RandomGenerator::result_of(state));
    }
    return jumped(state, pair.skipped_after);
}

enum class PointVerdict { agree, differ, not_compared };

std::uint32_t slots_of(const ParsedPair& pair) {
    std::uint32_t slots = 0;
    for (int i = 0; i < pair.slot_count; ++i) slots |= 1u << pair.slots[static_cast<std::size_t>(i)];
    return slots;
}

// Formula variables the steps read that are none of the pair's letters keep, at every point,
// the value the context holds.
// The letters drawn are numbers within 1000.25 of 0, never the marker.
void broadcast_other_slots(const FormulaContext& context, const ParsedPair& pair, PointBlock& points) {
    points.marked = 0;
    for (std::uint32_t others = pair.other_slots; others != 0; others &= others - 1) {
        const auto slot = static_cast<std::size_t>(std::countr_zero(others));
        points.letters[slot].fill(context.variables[slot]);
        if (context.variables[slot] == kUndefinedMarker) points.marked |= 1u << slot;
    }
}

// Puts the letters of point `index` into the formula variables.
void set_letters(FormulaContext& context, const ParsedPair& pair, const PointBlock& points, int index) {
    for (int i = 0; i < pair.slot_count; ++i) {
        const auto slot = static_cast<std::size_t>(pair.slots[static_cast<std::size_t>(i)]);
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

// Both formulas' values at the points of a block, and where they are nearly equal (worked
// out for every point at once, before the points are read in order).
struct BlockValues {
    PointValues a;
    PointValues b;
    std::array<bool, kBlockPoints> agree;
};

void evaluate_pair(FormulaContext& context, const ParsedPair& pair, const PointBlock& points, BlockValues& values) {
    evaluate_formula(context, pair, pair.first, points, values.a);
    evaluate_formula(context, pair, pair.second, points, values.b);
    for (std::size_t i = 0; i < static_cast<std::size_t>(points.count); ++i)
        values.agree[i] = nearly_equal(values.a.value[i], values.b.value[i]);
}

// Leaves the formula variables and the generator as comparing up to point `index` one at a
// time would have left them: every letter of the point, read or not, is drawn again.
template <typename Value>
void settle_at(FormulaContext& context, RandomGenerator& random, const ParsedPair& pair,
               const PlannedBlock& block, int index, Value value) {
    random.seed(block.state_before[static_cast<std::size_t>(index)]);
    for (int i = 0; i < pair.slot_count; ++i)
        context.variables[static_cast<std::size_t>(pair.slots[static_cast<std::size_t>(i)])] = value(random.next());
}

// Tallies point `index` on its side of 0. A point where either formula has no value is not
// compared.
PointVerdict tally_point(const BlockValues& values, int index, std::size_t side, SampleTally& tally) {
    const auto i = static_cast<std::size_t>(index);
    const bool a = values.a.defined(i);
    const bool b = values.b.defined(i);
    if (a) tally.defined[0][side] = true;
    if (b) tally.defined[1][side] = true;
    if (a != b) tally.only_one_defined[side] = true;
    if (!a || !b) return PointVerdict::not_compared;
    if (!values.agree[i]) return PointVerdict::differ;
    ++tally.matches;
    return PointVerdict::agree;
}

// A letter's value around `centre` from the number drawn.
struct AroundCentre {
    double centre;
    double operator()(int drawn) const { return drawn * kSpreadUnit + centre - kSpreadOffset; }
};

double whole_number(int drawn) {
    return drawn % kWholeNumberRange;
}

// Draws the letters of every point of the centres, three to a centre, leaving the generator
// after the last.
void plan_centres(const FormulaContext& context, RandomGenerator& random, const ParsedPair& pair,
                  std::span<const double> centres, PlannedBlock& block) {
    std::uint32_t state = random.state();
    std::size_t lane = 0;
    for (const double centre : centres) {
        for (int place = 0; place < kPointsPerCentre; ++place, ++lane) {
            block.state_before[lane] = state;
            state = draw_point(pair, state, block.points, lane, AroundCentre{centre});
        }
    }
    random.seed(state);
    block.points.count = static_cast<int>(lane);
    broadcast_other_slots(context, pair, block.points);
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
    for (int slot = 0; slot < kVariableCount; ++slot)
        if (pair.letters[static_cast<std::size_t>(slot)]) pair.slots[static_cast<std::size_t>(pair.slot_count++)] = slot;
    // One parser for both texts, as parse_formula would parse each.
    FormulaParser parser(&pool);
    pair.first.tree = parser.parse(*a, context.syntax_error);
    if (context.syntax_error || !pair.first.tree) return std::nullopt;
    pair.second.tree = parser.parse(*b, context.syntax_error);
    if (context.syntax_error || !pair.second.tree) return std::nullopt;
    return pair;
}

void compile_pair(ParsedPair& pair, CompiledPair& compiled) {
    pair.first.steps = compiled.first.compile(*pair.first.tree) ? &compiled.first : nullptr;
    pair.second.steps = compiled.second.compile(*pair.second.tree) ? &compiled.second : nullptr;
    std::uint32_t read = 0;
    if (pair.first.steps) read |= pair.first.steps->slots_read();
    if (pair.second.steps) read |= pair.second.steps->slots_read();
    pair.other_slots = read & ~slots_of(pair);
    // A formula walked as a tree may read any letter.
    if (!pair.first.steps || !pair.second.steps) read = ~0u;
    pair.kept_count = 0;
    int skipped = 0;
    for (int i = 0; i < pair.slot_count; ++i) {
        const int slot = pair.slots[static_cast<std::size_t>(i)];
        if ((read >> slot) & 1u) {
            pair.kept[static_cast<std::size_t>(pair.kept_count++)] = {skipped, slot};
            skipped = 0;
        } else {
            ++skipped;
        }
    }
    pair.skipped_after = skipped;
}

bool sample_centres(FormulaContext& context, RandomGenerator& random, const ParsedPair& pair,
                    std::span<const double> centres, SampleTally& tally) {
    PlannedBlock block;
    BlockValues values;
    std::size_t next = 0;
    std::size_t window = 1;
    while (next < centres.size()) {
        const std::size_t count = std::min({window, centres.size() - next, kCentresPerBlock});
        plan_centres(context, random, pair, centres.subspan(next, count), block);
        evaluate_pair(context, pair, block.points, values);
        int last = block.points.count - 1;
        std::size_t centres_read = count;
        for (int i = 0; i <= last; ++i) {
            const std::size_t centre = static_cast<std::size_t>(i) / kPointsPerCentre;
            const std::size_t side = centres[next + centre] < 0 ? 1 : 0;
            const PointVerdict verdict = tally_point(values, i, side, tally);
            if (verdict == PointVerdict::differ) {
                settle_at(context, random, pair, block, i, AroundCentre{centres[next + centre]});
                return false;
            }
            // The rest of this centre's points are never drawn: the next centre starts here.
            if (verdict == PointVerdict::not_compared && i % kPointsPerCentre + 1 < kPointsPerCentre) {
                last = i;
                centres_read = centre + 1;
            }
        }
        settle_at(context, random, pair, block, last,
                  AroundCentre{centres[next + static_cast<std::size_t>(last) / kPointsPerCentre]});
        next += centres_read;
        window = centres_read == count ? kCentresPerBlock : 1;
    }
    return true;
}

bool sample_whole_numbers(FormulaContext& context, RandomGenerator& random, const ParsedPair& pair,
                          SampleTally& tally) {
    PlannedBlock block;
    std::uint32_t state = random.state();
    for (std::size_t lane = 0; lane < kWholeNumberPoints; ++lane) {
        block.state_before[lane] = state;
        state = draw_point(pair, state, block.points, lane, whole_number);
    }
    random.seed(state);
    block.points.count = kWholeNumberPoints;
    broadcast_other_slots(context, pair, block.points);
    BlockValues values;
    evaluate_pair(context, pair, block.points, values);
    for (int i = 0; i < kWholeNumberPoints; ++i) {
        if (tally_point(values, i, 0, tally) == PointVerdict::differ) {
            settle_at(context, random, pair, block, i, whole_number);
            return false;
        }
    }
    settle_at(context, random, pair, block, kWholeNumberPoints - 1, whole_number);
    return true;
}

}  // namespace qx::expr::equivalence
