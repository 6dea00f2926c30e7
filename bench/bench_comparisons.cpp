// In-process figures of the comparisons that read a text's form or its numbers: samefactors,
// isreduced, sameinequal and sameconstants, each over a small table of the answers students
// type, the time reported per check.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "expr/equivalence.h"

namespace {

// Math-text pieces: "x" SUP "2" SUB is x squared; FRAC and ROOT as the editor writes them.
#define SUP "\x1E"
#define SUB "\x1F"
#define FRAC(num, den) "\x1D\xDB" num "\xDD/\xDB" den "\xDD"
#define ROOT(x) "\x40\xFB" x "\xFD"

struct TextPair {
    std::string first;
    std::string second;
};

const std::vector<TextPair> kFactorPairs = {
    {"(x-2)(x+3)", "(x+3)(x-2)"},
    {"(x-2)(x+3)", "x" SUP "2" SUB "+x-6"},
    {"3(x-1)(x+1)", "(3x-3)(x+1)"},
    {"(x-y)" SUP "2" SUB, "(y-x)(y-x)"},
    {"(a+1)(a-1)", "a" SUP "2" SUB "-1"},
    {FRAC("(x+1)(x-2)", "3"), FRAC("1", "3") "(x+1)(x-2)"},
};

const std::vector<std::string> kFractions = {
    FRAC("2", "4"), FRAC("x+1", "x" SUP "2" SUB "-1"), FRAC("2x", "4"), FRAC("x", "y"),
    FRAC(ROOT("2"), "2"), FRAC("x" SUP "2" SUB "+1", "x+1"),
};

const std::vector<TextPair> kInequalityPairs = {
    {"2x+1>5", "x>2"}, {"-3x!6", "x&-2"}, {"x<1 or x>3", "x>3 or x<1"},
    {"1!x<4", "x&1 and x<4"}, {"x+1>x", "all"}, {"x\xA2" "3", "x<3 or x>3"},
};

const std::vector<TextPair> kConstantPairs = {
    {"x=2 or x=-3", "x=-3 or x=2"}, {"1, 2, 3", "3, 2, 1"}, {"x=" FRAC("1", "2"), "x=0.5"},
    {"{1, 2}", "{2, 1}"}, {"x=\xA4" "3", "x=3 or x=-3"}, {"x=" ROOT("2"), "x=1.41421"},
};

template <typename Check>
void run_pairs(benchmark::State& state, const std::vector<TextPair>& pairs, Check check) {
    qx::expr::FormulaContext context;
    qx::RandomGenerator random;
    random.seed(12345);
    for (auto _ : state)
        for (const TextPair& pair : pairs) benchmark::DoNotOptimize(check(context, random, pair));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}

void BM_Samefactors(benchmark::State& state) {
    run_pairs(state, kFactorPairs, [](qx::expr::FormulaContext& context, qx::RandomGenerator& random,
                                      const TextPair& pair) {
        return qx::expr::samefactors(context, random, pair.first, pair.second);
    });
}
BENCHMARK(BM_Samefactors);

void BM_Isreduced(benchmark::State& state) {
    qx::expr::FormulaContext context;
    for (auto _ : state)
        for (const std::string& text : kFractions) benchmark::DoNotOptimize(qx::expr::isreduced(context, text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFractions.size()));
}
BENCHMARK(BM_Isreduced);

void BM_Sameinequal(benchmark::State& state) {
    run_pairs(state, kInequalityPairs, [](qx::expr::FormulaContext& context, qx::RandomGenerator&,
                                          const TextPair& pair) {
        return qx::expr::sameinequal(context, pair.first, pair.second);
    });
}
BENCHMARK(BM_Sameinequal);

void BM_Sameconstants(benchmark::State& state) {
    run_pairs(state, kConstantPairs, [](qx::expr::FormulaContext& context, qx::RandomGenerator&,
                                        const TextPair& pair) {
        return qx::expr::sameconstants(context, pair.first, pair.second);
    });
}
BENCHMARK(BM_Sameconstants);

}  // namespace
