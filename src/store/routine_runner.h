// Running an algorithm text of the course (a problem's algorithm or a grading routine) through
// the language's calling sequence: bind a block, compile the text from the course line it
// starts at, run it, free it. Whoever runs a routine chooses what EJECT does; a grading
// routine sees only the answer below the response's answer line, and its result is read as a
// grade. Every caller outside the language goes through here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lang/interpreter.h"
#include "lang/variable_store.h"
#include "store/problem_store.h"

namespace qx::store {

// The one message of an EJECT where no part can be written.
inline constexpr const char* kEjectRefused = "EJECT is not possible in a grading routine.";

// What EJECT does while a routine runs. The default leaves the interpreter's table as it is,
// so that without a handler EJECT ends the run as any built-in that is not available does.
class EjectPolicy {
public:
    EjectPolicy() = default;
    // EJECT ends the run with kEjectRefused: a grading routine has no part to write.
    static EjectPolicy refused();
    // EJECT calls `action`, which typically writes the block as one more part.
    static EjectPolicy calling(std::function<void()> action);

    // The handler to install for EJECT; empty when the table is left alone.
    const lang::BuiltinHandler& handler() const { return handler_; }

private:
    explicit EjectPolicy(lang::BuiltinHandler handler) : handler_(std::move(handler)) {}
    lang::BuiltinHandler handler_;
};

// A text compiled against a bound block, ready to run any number of times; its program is
// freed when the routine goes. An interpreter holds one routine at a time: binding another
// block frees the program of the one before.
class CompiledRoutine {
public:
    // Binds `block` (which reseeds the random generator from the clock), prepares the scanner
    // and compiles `text` in place, its lines counted from `first_line`, the course line on
    // which the text starts. A compile error is a FatalError and leaves no program behind;
    // on every path the interpreter counts lines from 1 again afterwards.
    CompiledRoutine(lang::Interpreter& interpreter, lang::VariableStore& block, std::vector<char>& text,
                    std::uint16_t first_line = 1);
    CompiledRoutine(lang::Interpreter& interpreter, lang::VariableStore& block, std::string& text,
                    std::uint16_t first_line = 1);
    ~CompiledRoutine();
    CompiledRoutine(const CompiledRoutine&) = delete;
    CompiledRoutine& operator=(const CompiledRoutine&) = delete;

    // Runs the program once over the block (within the step budget), with EJECT served by
    // `eject` only while it runs. Run-time errors are FatalError.
    void run(const EjectPolicy& eject = {});
    // Runs the program as a grading routine: EJECT refused, and the block's response cut to
    // the answer below its line while it runs (put back whole afterwards, after an error too).
    // Returns the routine's result read as a grade.
    char grade();

private:
    lang::Interpreter& interpreter_;
    lang::VariableStore& block_;
};

// The answer below a response's answer line (the student's working stands above it), or the
// whole response when it has no line, as a choice answer has not.
std::string_view answer_below_line(std::string_view response);

// Cuts the block's response to the answer below its line while it lives, and puts the whole
// response back when it goes.
class ResponseCut {
public:
    explicit ResponseCut(lang::VariableStore& block);
    ~ResponseCut();
    ResponseCut(const ResponseCut&) = delete;
    ResponseCut& operator=(const ResponseCut&) = delete;

private:
    lang::VariableStore& block_;
    std::optional<std::string> whole_;  // nothing when the response had no line to cut at
};

// A grading routine's result as a grade: "0" counts as "F" and ":" as "T"; every other result
// stays.
char map_result(char result);

// Instantiates a problem: fills `block` with zeros, sets its result to "U" (not yet graded),
// compiles a copy of `text` from `first_line` and runs it once with EJECT served by `eject`.
// The block is left holding the problem's variables, the program is freed, and the caller's
// text stays as it was read, to be compiled again. Errors are FatalError.
void instantiate_problem(lang::Interpreter& interpreter, const AlgorithmText& text, lang::VariableStore& block,
                         std::uint16_t first_line = 1, const EjectPolicy& eject = {});

// The message compiling `text` against a zeroed block gives, its lines counted from
// `first_line`, or nothing when it compiles. The interpreter is left with no program.
std::optional<std::string> compile_message(lang::Interpreter& interpreter, std::vector<char> text,
                                           std::uint16_t first_line = 1);
std::optional<std::string> compile_message(lang::Interpreter& interpreter, std::string text,
                                           std::uint16_t first_line = 1);

}  // namespace qx::store
