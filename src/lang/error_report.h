// Error reports of the algorithm language in their four formats: the source listing of the
// current token with the lexical, syntax and compile-error messages built on it; run-time
// errors with the line of the failing construct; and resource exhaustion shown alone. Each
// throws FatalError with the full text.
#pragma once

#include <string>
#include <string_view>

#include "lang/compile_messages.h"

namespace qx::lang {

class Interpreter;
struct ScannerState;

// "%-8d%s" with the line number and the current line, then "\n", hyphens up to the column of
// the current token plus 8, and "^ \n".
std::string source_listing(const ScannerState& scanner);

// Letters inserted, dropped, changed or swapped with their neighbour to make `b` of `a`.
std::size_t edit_distance(std::string_view a, std::string_view b);

// The built-in name nearest to `name` by edit distance, or "" when none is near enough to be
// what was meant.
std::string nearest_builtin_name(std::string_view name);

// What the parser can tell about a syntax error beyond where it stands; each adds a line (or
// a listing and a line) after the message, which stays as it is.
struct SyntaxHint {
    // The token before the error is a name the language does not know, followed by "(".
    std::string unknown_routine;
    // The current token stands on a later line than the one before it, and ";" would have
    // been accepted between them.
    bool semicolon_missing = false;
};

[[noreturn]] void report_lexical_error(const Interpreter& interpreter);
[[noreturn]] void report_syntax_error(const Interpreter& interpreter, const SyntaxHint& hint = {});
[[noreturn]] void report_compile_error(const Interpreter& interpreter, CompileMessage message);
// Resource exhaustion, shown alone ("Parser Stack Overflow.", "Too many stores.").
[[noreturn]] void report_alone(const char* message);

// The run-time messages; each names the line of the construct that failed.
enum class RunMessage {
    DivisionByZero,     // "/"
    DivByZero,          // "div"
    ModByZero,          // "mod"
    ArrayIndexRange,    // array element and string character
    StringTooLong,      // assignments and string results
    LnOfNegative,       // ln
    SqrtOfNegative,     // sqrt
    StepBudget,         // a loop that ran past the run's step budget
    TimeBudget,         // a run past its processor-time budget, in a loop or a call
};

// The message formatted with `line`, then " (In problem ", the algorithm name and ").".
[[noreturn]] void report_run_error(const Interpreter& interpreter, RunMessage message, int line);
// The same format for a message whose line is already filled in.
[[noreturn]] void report_run_text(const Interpreter& interpreter, const std::string& message);

}  // namespace qx::lang
