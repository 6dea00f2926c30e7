// Error reports of the compiler: the source listing of the current token, and the lexical,
// syntax and compile-error messages built on it. Each throws FatalError with the full text.
#pragma once

#include <string>

#include "lang/compile_messages.h"

namespace qx::lang {

class Interpreter;
struct ScannerState;

// "%-8d%s" with the line number and the current line, then "\n", hyphens up to the column of
// the current token plus 8, and "^ \n".
std::string source_listing(const ScannerState& scanner);

[[noreturn]] void report_lexical_error(const Interpreter& interpreter);
[[noreturn]] void report_syntax_error(const Interpreter& interpreter);
[[noreturn]] void report_compile_error(const Interpreter& interpreter, CompileMessage message);
// Resource exhaustion, shown alone ("Parser Stack Overflow.").
[[noreturn]] void report_alone(const char* message);

}  // namespace qx::lang
