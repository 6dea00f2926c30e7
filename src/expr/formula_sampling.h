// The test points of sameexpres: both formulas of a pair parsed (and compiled where they can
// be), sampled at random points around given centres or at whole numbers, and what the points
// showed tallied. The letters drawn and the generator's state afterwards are exactly those of
// comparing the points one at a time; the formulas are evaluated a block of points at once.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "expr/compiled_formula.h"
#include "expr/equivalence_internal.h"
#include "expr/formula_context.h"
#include "platform/random.h"

namespace qx::expr::equivalence {

// A parsed formula and, when it has them, its compiled steps; sampled through the steps, or
// through the tree walk when the tree holds what only the walk evaluates.
struct SampledFormula {
    ExprTree tree;
    const CompiledFormula* steps = nullptr;
};

// Both formulas and the letters either of them uses, as a set and as the list of their slots.
struct ParsedPair {
    LetterSet letters{};
    std::array<int, kVariableCount> slots{};
    int slot_count = 0;
    // Formula variables the compiled steps read that are none of the letters (set by
    // compile_pair): every point keeps the context's value for them.
    std::uint32_t other_slots = 0;
    // The letters whose values the formulas read at each point, in the order they are drawn,
    // each with the number of letters drawn before it that no formula reads (the letters of
    // function names), and those drawn after the last (set by compile_pair). Every letter is
    // still drawn, so the generator moves as it would; only read letters are kept.
    struct KeptLetter {
        int skipped;
        int slot;
    };
    std::array<KeptLetter, kVariableCount> kept{};
    int kept_count = 0;
    int skipped_after = 0;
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
// formula that does not compile is sampled through its tree.
void compile_pair(ParsedPair& pair, CompiledPair& compiled);

// What the test points showed: how many points agreed, and on which side of 0 each formula
// had a value (index 0 the positive side, 1 the negative side).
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

// Up to three points around each centre in turn, every letter given its own value within 0.25
// of it; a point where either formula has no value moves on to the next centre. Gives false at
// the first point where both have a value and the values differ.
bool sample_centres(FormulaContext& context, RandomGenerator& random, const ParsedPair& pair,
                    std::span<const double> centres, SampleTally& tally);

// Thirty points with every letter a whole number from 0 to 12, drawn at random for each point.
// Gives false at the first point where both have a value and the values differ.
bool sample_whole_numbers(FormulaContext& context, RandomGenerator& random, const ParsedPair& pair,
                          SampleTally& tally);

}  // namespace qx::expr::equivalence
