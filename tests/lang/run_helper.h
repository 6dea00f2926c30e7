// Test helper: compiles and runs an algorithm text in a fresh interpreter over a zeroed store
// whose result is "U", with a fixed clock, and keeps the fatal message if there is one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "lang/lang.h"
#include "platform/errors.h"
#include "store/routine_runner.h"

namespace qx::lang::testing {

inline constexpr int64_t kTestClock = 12345;

struct Ran {
    std::unique_ptr<VariableStore> store = std::make_unique<VariableStore>();
    std::unique_ptr<Interpreter> interpreter = std::make_unique<Interpreter>([] { return kTestClock; });
    std::string text;
    std::string error;
    // The compiled program, kept for running again; nothing when the text did not compile.
    std::optional<store::CompiledRoutine> program;

    std::string_view text1() const { return store->text(store_layout::kText1); }
    // Runs the compiled program again; returns the fatal message or "".
    std::string run_again() {
        if (!program) return error;
        try {
            program->run();
        } catch (const FatalError& fatal) {
            return fatal.message();
        }
        return "";
    }
};

// Compiles the text without running it, so that a test may change the run state first and
// then run it with run_again.
inline std::unique_ptr<Ran> compile(std::string text) {
    auto ran = std::make_unique<Ran>();
    ran->text = std::move(text);
    ran->store->bytes[store_layout::kResult] = 'U';
    try {
        ran->program.emplace(*ran->interpreter, *ran->store, ran->text);
    } catch (const FatalError& fatal) {
        ran->error = fatal.message();
    }
    return ran;
}

inline std::unique_ptr<Ran> run(std::string text) {
    auto ran = compile(std::move(text));
    if (ran->program) ran->error = ran->run_again();
    return ran;
}

// An algorithm named p: the heading on line 1, the declarations (if any) on line 2, "begin" on
// the next line and the body on the line after it.
inline std::string program(const std::string& declarations, const std::string& body) {
    std::string text = "procedure p;\n";
    if (!declarations.empty()) text += "var " + declarations + "\n";
    return text + "begin\n" + body + "\nend;\n";
}

}  // namespace qx::lang::testing

namespace qx::lang::testing {

// One case of a program table: statements run after `declarations`, and what text1 holds
// afterwards, or the full fatal message.
struct ProgramCase {
    std::string body;
    std::string expected;
};

inline std::string run_body(const std::string& declarations, const std::string& body) {
    auto ran = run(program(declarations, body));
    return ran->error.empty() ? std::string(ran->text1()) : ran->error;
}

}  // namespace qx::lang::testing

namespace qx::lang::testing {

// One case of a value table: an expression (or, for kind '.', statements that set text1) and
// what text1 must hold afterwards, or the full fatal message.
struct ValueCase {
    char kind;  // 'i' integer, 'r' real (printed with six decimals), 'b' boolean, 's' text, '.' statements
    std::string expression;
    std::string expected = {};
};

inline std::string evaluate(const ValueCase& c) {
    const std::string declarations =
        "i, j, k: integer; r, x: real; b: boolean; s, t: string; c: char; cs: set of char; "
        "si, sj: set of integer; a: array[1..5] of integer; m: array[0..2, 1..3] of real;";
    std::string body;
    switch (c.kind) {
        case 'i': body = "i := " + c.expression + "; text1 := st(i);"; break;
        case 'r': body = "r := " + c.expression + "; str(r, text1);"; break;
        // The value itself must be 1 or 0, not merely non-zero.
        case 'b':
            body = "b := " + c.expression +
                   "; if b = true then text1 := 'true' else if b = false then text1 := 'false' "
                   "else text1 := 'neither';";
            break;
        case 's': body = "text1 := " + c.expression + ";"; break;
        default: body = c.expression; break;
    }
    auto ran = run(program(declarations, body));
    return ran->error.empty() ? std::string(ran->text1()) : ran->error;
}

}  // namespace qx::lang::testing
