// The test points of sameexpres at work: both formulas of a pair parsed (and compiled where they
// can be), evaluated a block of points at once, and what the points showed tallied. The points
// come from fixed tables (formula_points.h), so a pair's verdict is the same in every run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "expr/compiled_formula.h"
#include "expr/equivalence_internal.h"
#include "expr/formula_context.h"
#include "expr/formula_points.h"

namespace qx::expr::equivalence {

// A parsed formula and, when it has them, its compiled steps; sampled through the steps, or
// through the tree walk when the tree holds what only the walk evaluates.
struct SampledFormula {
    ExprTree tree;
    const CompiledFormula* steps = nullptr;
};

// Both formulas and the letters either of them uses.
struct ParsedPair {
    LetterSet letters{};
    // The slots of the letters whose values the formulas read, alphabetically (set by
    // compile_pair): the k-th takes row k of a point table. The letters of function names are
    // never read.
    std::array<int, kVariableCount> read{};
    int read_count = 0;
    // Formula variables the compiled steps read that are none of the letters (set by
    // compile_pair): every point keeps the context's value for them.
    std::uint32_t other_slots = 0;
    SampledFormula first;
    SampledFormula second;
};

// Both texts as working copies of `buffer_bytes`, parsed with nodes from `pool` (which must
// outlive the pair); nothing when a text is too long or does not parse. The trees are not
// compiled: `compile_pair` does that for sampling.
std::optional<ParsedPair> parse_pair(FormulaContext& context, std::string_view first, std::string_view second,
                                     std::size_t buffer_bytes, NodePool& pool);

// The steps of both formulas of a pair, kept where the sampling can reach them.
struct CompiledPair {
    CompiledFormula first;
    CompiledFormula second;
};

// Compiles the pair's formulas into `compiled`, which must outlive the pair's sampling; a
// formula that does not compile is sampled through its tree. The steps' factorials reach as far
// as the context's.
void compile_pair(const FormulaContext& context, ParsedPair& pair, CompiledPair& compiled);

// What the test points showed.
struct SampleTally {
    // Points where both formulas have values that agree.
    int matches = 0;
    // A point where one formula has a value and the other has none by its domain (not by a limit
    // of the arithmetic): ln(x(x − 1)(x − 2)) against ln x + ln(x − 1) + ln(x − 2) at x = 0.5.
    bool domains_differ = false;
};

// Which formulas had a value at each point of a block.
enum class PointState : std::uint8_t { both, one, neither };
using BlockStates = std::array<PointState, kBlockPoints>;

// Whether the domain of the formulas is compared (for factorials it is not: n!/(n − 2)! is
// n² − n though it has no value at 0 and 1).
enum class DomainRule : std::uint8_t { compare, ignore };

// The points of a block from a point table: the k-th read letter takes row k, times `scale`.
// A pair without letters has one point.
void fill_from_table(const FormulaContext& context, const ParsedPair& pair, const PointTable& table, double scale,
                     PointBlock& block);

// Compares both formulas at every point of the block, adding to the tally, and leaves the
// formula variables holding the letters of the last point compared. Gives false at the first
// point where both have values that differ beyond the grading band and beyond their rounding
// noise, or (with DomainRule::compare) where one has a value and the other none by its domain.
bool compare_block(FormulaContext& context, const ParsedPair& pair, const PointBlock& block, DomainRule rule,
                   SampleTally& tally, BlockStates& states);

// Two points of a block on either side of the edge of the formulas' common domain: at
// `outside` not both have values, at `inside` both do.
struct EdgeEnds {
    int outside;
    int inside;
};

// The closest such points of the block, or nothing when every point or none has both values.
std::optional<EdgeEnds> closest_edge(const ParsedPair& pair, const PointBlock& block, const BlockStates& states);

// Points near the edge between the two ends: the edge is found by scanning the segment between
// them, and the new block's points run from just inside the edge to the inner end, closest to
// the edge first. Formulas defined only far from 0 (the root of x − 300) or on a narrow stretch
// (arcsin 10x) differ most there, where the grading band is narrowest against the difference.
void fill_near_edge(FormulaContext& context, const ParsedPair& pair, const PointBlock& block, EdgeEnds ends,
                    PointBlock& near_edge);

}  // namespace qx::expr::equivalence
