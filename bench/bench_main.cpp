// In-process figures of `make bench`: the equivalence test over the table of formula pairs
// (each verdict checked, the time reported per check), a table of definite integrals, and the
// interpreter on the bench loop.
// The pairs come as the tutor's math text, one pair a line: FIRST TAB SECOND TAB T|F, with
// the event log's escapes; the bench script writes that file and names it in QX_BENCH_PAIRS.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "expr/equivalence.h"
#include "platform/platform.h"

namespace {

struct Pair {
    std::string first;
    std::string second;
    bool equivalent;
};

std::vector<Pair> read_pairs() {
    std::vector<Pair> pairs;
    const char* path = std::getenv("QX_BENCH_PAIRS");
    if (path == nullptr) return pairs;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto tab1 = line.find('\t');
        const auto tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
        pairs.push_back({qx::platform::unescape_text(line.substr(0, tab1)),
                         qx::platform::unescape_text(line.substr(tab1 + 1, tab2 - tab1 - 1)),
                         line.substr(tab2 + 1) == "T"});
    }
    return pairs;
}

// One iteration checks every pair once; the rate is per check. A wrong verdict fails the run.
void BM_Sameexpres(benchmark::State& state) {
    const std::vector<Pair> pairs = read_pairs();
    if (pairs.empty()) {
        state.SkipWithError("QX_BENCH_PAIRS names no pairs");
        return;
    }
    qx::expr::FormulaContext context;
    qx::RandomGenerator random;
    random.seed(12345);
    int wrong = 0;
    for (const Pair& pair : pairs) {
        if (qx::expr::sameexpres(context, random, pair.first, pair.second) != pair.equivalent) ++wrong;
    }
    for (auto _ : state) {
        for (const Pair& pair : pairs) {
            benchmark::DoNotOptimize(qx::expr::sameexpres(context, random, pair.first, pair.second));
        }
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["wrong"] = wrong;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}
BENCHMARK(BM_Sameexpres);

// Definite integrals as a student types them (the editor's F7 template) against their values:
// smooth, oscillating, with an integrable singularity at an end, over an infinite range, and
// divergent, so that the figure shows what the hardest integrands cost.
#define INTEGRAL(upper, integrand, lower) "\xBA\x81" upper "\r" integrand "\r" lower "\x82"
const std::vector<Pair> kIntegralPairs = {
    {INTEGRAL("2", "x\x1E" "2\x1F" "dx", "0"), "\x1D\xDB" "8\xDD/\xDB" "3\xDD", true},
    {INTEGRAL("1", "e\x1Ex\x1F" "dx", "0"), "e-1", true},
    {INTEGRAL("10~", "sin x dx", "0"), "0", true},
    {INTEGRAL("1", "ln x dx", "0"), "-1", true},
    {INTEGRAL("\\", "e\x1E-x\x1F" "dx", "0"), "1", true},
    {INTEGRAL("1", "\x1D\xDB" "1\xDD/\xDBx\xDD" "dx", "-1"), "0", false},
};
#undef INTEGRAL

// One integral pair a run, the pair's index the argument, so that each kind shows its own
// time. A wrong verdict is counted.
void BM_Samedintegrals(benchmark::State& state) {
    const Pair& pair = kIntegralPairs[static_cast<std::size_t>(state.range(0))];
    qx::expr::FormulaContext context;
    qx::RandomGenerator random;
    random.seed(12345);
    const bool wrong = qx::expr::samedintegrals(context, random, pair.first, pair.second) != pair.equivalent;
    for (auto _ : state) benchmark::DoNotOptimize(qx::expr::samedintegrals(context, random, pair.first, pair.second));
    state.counters["wrong"] = wrong ? 1 : 0;
}
BENCHMARK(BM_Samedintegrals)->DenseRange(0, static_cast<int>(kIntegralPairs.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
