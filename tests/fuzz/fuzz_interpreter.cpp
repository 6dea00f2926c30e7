// Fuzz target: the interpreter. The input is an algorithm text, compiled and run once as
// `qxtool run` does (a zeroed store whose result is "U", a fixed clock), with every built-in
// of the tutor installed: texts, numbers, formulas, equivalence tests and the markup of "::=".
// Compile and run-time errors are FatalErrors and end the input; so does a loop that runs past
// a budget of passes far smaller than the tutor's, which keeps every input within the
// engine's time limit.
#include <memory>

#include "fuzz_support.h"
#include "lang/lang.h"

namespace {

// A few hundred thousand passes of the costliest loop body stay well under a second.
constexpr std::uint32_t kFuzzStepBudget = 100'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = qx::fuzz::as_text(data, size);
    auto store = std::make_unique<qx::lang::VariableStore>();
    store->bytes[qx::lang::store_layout::kResult] = 'U';
    auto interpreter = std::make_unique<qx::lang::Interpreter>([] { return std::int64_t{1700000000}; });
    interpreter->algorithm_name = "fuzz";
    interpreter->run.step_budget = kFuzzStepBudget;
    try {
        qx::lang::bind_variable_store(*interpreter, *store);
        qx::lang::init_character_classes(*interpreter);
        qx::lang::compile_algorithm(*interpreter, text);
        qx::lang::run_program(*interpreter);
        qx::lang::list_variables(*store);
    } catch (const qx::FatalError&) {
    }
    qx::lang::free_algorithm(*interpreter);
    return 0;
}
