// In-process figures of `make bench`: the equivalence test over the table of formula pairs
// (each verdict checked, the time reported per check), a few antiderivatives, lists and
// numbers, a table of definite integrals, and the interpreter on the bench loop.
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

// The form tests over a few answers each, the question typed back among them; the rate is per
// test of one text.
void BM_FormTests(benchmark::State& state) {
    using FormTest = bool (*)(qx::expr::FormulaContext&, std::string_view);
    struct FormCase {
        FormTest test;
        const char* text;
    };
    // Math text: 1E/1F around an exponent, 1D DB..DD/DB..DD a fraction, 40 FB..FD a root.
    static const FormCase kCases[] = {
        {qx::expr::isexpanded, "x\x1E" "3\x1F+3x\x1E" "2\x1F+3x+1"},
        {qx::expr::isexpanded, "(x+3)\x1E" "2\x1F"},
        {qx::expr::isfactored, "7(x-5)(x+5)"},
        {qx::expr::isfactored, "(7x-35)(x+5)"},
        {qx::expr::isfactored, "x\x1E" "4\x1F+4"},
        {qx::expr::isfactored, "x\x1E" "2\x1F-2xy+y\x1E" "2\x1F"},
        {qx::expr::isonefraction, "\x1D\xDB" "2x-3\xDD/\xDB(x-4)(x+1)\xDD"},
        {qx::expr::isrationalized, "\x1D\xDB" "1\xDD/\xDB@\xFB" "2\xFD\xDD"},
        {qx::expr::issimplestroot, "@\xFB" "48\xFD"},
        {qx::expr::isexact, "0.5x"},
    };
    qx::expr::FormulaContext context;
    for (auto _ : state) {
        for (const FormCase& c : kCases) benchmark::DoNotOptimize(c.test(context, c.text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kCases)));
}
BENCHMARK(BM_FormTests);

// A few typical answers for each of sameantideriv, samelist and samenumber; the rate is per
// check. A wrong verdict fails the run.
struct ListCase {
    const char* first;
    const char* second;
    bool same;
};
constexpr ListCase kAntiderivatives[] = {
    {"\x1D\xDBx\x1E" "2\x1F\xDD/\xDB" "2\xDD+C", "\x1D\xDBx\x1E" "2\x1F+1\xDD/\xDB" "2\xDD", true},
    {"sin\x1E" "2\x1Fx", "-cos\x1E" "2\x1Fx", true},
    {"x\x1E" "2\x1F", "\x1D\xDBx\x1E" "3\x1F\xDD/\xDB" "3\xDD", false},
};
constexpr ListCase kLists[] = {
    {"x = 1 or x = 3", "3, 1", true},
    {"x = \xA4" "2", "-2; 2", true},
    {"1, 2, 2", "1, 1, 2", false},
};
constexpr ListCase kNumbers[] = {
    {"1/2", "0.5", true},
    {"\x40\xFB" "2\xFD_\x40\xFB" "2\xFD", "2", true},
    {"0.333", "\x1D\xDB" "1\xDD/\xDB" "3\xDD", false},
};

// Each family's verdicts are checked once, then timed.
template <typename Check, std::size_t N>
void run_cases(benchmark::State& state, const ListCase (&cases)[N], Check check) {
    qx::expr::FormulaContext context;
    qx::RandomGenerator random;
    random.seed(12345);
    const auto check_all = [&] {
        int wrong = 0;
        for (const ListCase& c : cases) wrong += check(context, random, c) != c.same;
        return wrong;
    };
    state.counters["wrong"] = check_all();
    for (auto _ : state) benchmark::DoNotOptimize(check_all());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(N));
}

void BM_Sameantideriv(benchmark::State& state) {
    run_cases(state, kAntiderivatives, [](auto& context, auto& random, const ListCase& c) {
        return qx::expr::sameantideriv(context, random, c.first, c.second);
    });
}
BENCHMARK(BM_Sameantideriv);

void BM_Samelist(benchmark::State& state) {
    run_cases(state, kLists, [](auto& context, auto& random, const ListCase& c) {
        return qx::expr::samelist(context, random, c.first, c.second);
    });
}
BENCHMARK(BM_Samelist);

void BM_Samenumber(benchmark::State& state) {
    run_cases(state, kNumbers, [](auto& context, auto&, const ListCase& c) {
        return qx::expr::samenumber(context, c.first, c.second, 0);
    });
}
BENCHMARK(BM_Samenumber);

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
