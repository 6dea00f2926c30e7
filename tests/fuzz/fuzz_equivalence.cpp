// Fuzz target: the equivalence tests behind the grading built-ins. The first byte chooses the
// test; the rest is the first text, a zero byte and the second text, each cut as a string
// variable of the store holds it (at its first zero, at most max_text_codes bytes). The random
// generator starts from a fixed seed, as it does after the binding under a fixed clock.
#include <algorithm>
#include <string_view>

#include "expr/equivalence.h"
#include "fuzz_support.h"
#include "mathtext/codes.h"

namespace {

using Context = qx::expr::FormulaContext;
using Random = qx::RandomGenerator;
using TextTest = bool (*)(Context&, Random&, std::string_view, std::string_view);

// The one-text tests are asked about the first text only.
constexpr TextTest kTests[] = {
    [](Context& c, Random& r, std::string_view a, std::string_view b) { return qx::expr::sameexpres(c, r, a, b); },
    [](Context& c, Random& r, std::string_view a, std::string_view b) { return qx::expr::samedintegrals(c, r, a, b); },
    [](Context& c, Random& r, std::string_view a, std::string_view b) { return qx::expr::samefactors(c, r, a, b); },
    [](Context& c, Random&, std::string_view a, std::string_view b) { return qx::expr::samelinequat(c, a, b); },
    [](Context& c, Random&, std::string_view a, std::string_view b) { return qx::expr::samelinearsys(c, a, b); },
    [](Context& c, Random&, std::string_view a, std::string_view b) { return qx::expr::sameconstants(c, a, b); },
    [](Context& c, Random&, std::string_view a, std::string_view b) { return qx::expr::samepoints(c, a, b); },
    [](Context& c, Random&, std::string_view a, std::string_view b) { return qx::expr::samematrix(c, a, b); },
    [](Context& c, Random&, std::string_view a, std::string_view b) { return qx::expr::sameintervals(c, a, b); },
    [](Context& c, Random&, std::string_view a, std::string_view b) { return qx::expr::sameinequal(c, a, b); },
    [](Context& c, Random&, std::string_view a, std::string_view) { return qx::expr::isreduced(c, a); },
    [](Context& c, Random&, std::string_view a, std::string_view) {
        return !qx::expr::first_constant_text(c, a).empty();
    },
    [](Context& c, Random&, std::string_view a, std::string_view) { return qx::expr::isexpanded(c, a); },
    [](Context& c, Random&, std::string_view a, std::string_view) { return qx::expr::isfactored(c, a); },
    [](Context& c, Random&, std::string_view a, std::string_view) { return qx::expr::isonefraction(c, a); },
    [](Context& c, Random&, std::string_view a, std::string_view) { return qx::expr::isrationalized(c, a); },
    [](Context& c, Random&, std::string_view a, std::string_view) { return qx::expr::issimplestroot(c, a); },
    [](Context& c, Random&, std::string_view a, std::string_view) { return qx::expr::isexact(c, a); },
    [](Context& c, Random& r, std::string_view a, std::string_view b) { return qx::expr::sameantideriv(c, r, a, b); },
    [](Context& c, Random& r, std::string_view a, std::string_view b) { return qx::expr::samelist(c, r, a, b); },
    [](Context& c, Random&, std::string_view a, std::string_view b) { return qx::expr::samenumber(c, a, b, 0.001); },
};

std::string_view as_variable(std::string_view text) {
    return text.substr(0, std::min<std::size_t>(text.find('\0'), qx::mathtext::max_text_codes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const TextTest test = kTests[data[0] % std::size(kTests)];
    const qx::fuzz::TwoParts texts = qx::fuzz::split_at_zero(qx::fuzz::as_text(data + 1, size - 1));
    Context context;
    Random random;
    random.seed(1700000000u & 0xFFFFu);
    test(context, random, as_variable(texts.first), as_variable(texts.second));
    return 0;
}
