// Test helper: compiles an algorithm text in a fresh interpreter with a fixed clock and returns
// the fatal message, or "" when the text compiles.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "lang/lang.h"
#include "platform/errors.h"
#include "store/routine_runner.h"

namespace qx::lang::testing {

struct Compiled {
    std::unique_ptr<VariableStore> store = std::make_unique<VariableStore>();
    std::unique_ptr<Interpreter> interpreter = std::make_unique<Interpreter>([] { return int64_t{12345}; });
    std::string text;
    std::string error;
    // The compiled program, which the tests look into; nothing when the text did not compile.
    std::optional<store::CompiledRoutine> program;
};

inline std::unique_ptr<Compiled> compile(std::string text) {
    auto result = std::make_unique<Compiled>();
    result->text = std::move(text);
    try {
        result->program.emplace(*result->interpreter, *result->store, result->text);
    } catch (const FatalError& error) {
        result->error = error.message();
    }
    return result;
}

inline std::string compile_error(const std::string& text) { return compile(text)->error; }

// An algorithm named p whose body is `body`, with the declarations `declarations`.
inline std::string algorithm(const std::string& declarations, const std::string& body) {
    std::string text = "procedure p;\n";
    if (!declarations.empty()) text += "var " + declarations + "\n";
    return text + "begin\n" + body + "\nend;\n";
}

}  // namespace qx::lang::testing
