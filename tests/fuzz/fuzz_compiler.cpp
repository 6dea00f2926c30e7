// Fuzz target: the compiler. The input is an algorithm text, compiled as `qxtool compile` and
// the tutor compile it: bound to a zeroed variable store, scanned, parsed and checked. A
// compile error is a FatalError, the expected end of most inputs.
#include <memory>

#include "fuzz_support.h"
#include "lang/lang.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = qx::fuzz::as_text(data, size);
    auto store = std::make_unique<qx::lang::VariableStore>();
    auto interpreter = std::make_unique<qx::lang::Interpreter>([] { return std::int64_t{1700000000}; });
    interpreter->algorithm_name = "fuzz";
    try {
        qx::lang::bind_variable_store(*interpreter, *store);
        qx::lang::init_character_classes(*interpreter);
        qx::lang::compile_algorithm(*interpreter, text);
    } catch (const qx::FatalError&) {
    }
    qx::lang::free_algorithm(*interpreter);
    return 0;
}
