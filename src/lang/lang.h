// The algorithm language as the rest of the system uses it: bind a VariableStore, compile an
// algorithm text into a program tree, run it, free it. Every error is a FatalError carrying the
// exact message the fatal message box shows.
//
// Calling sequence: bind_variable_store, init_character_classes, compile_algorithm,
// run_program (any number of times), free_algorithm (or the next binding).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "lang/interpreter.h"
#include "lang/variable_store.h"

namespace qx::lang {

// Frees the previous algorithm, resets every work area, reseeds the random generator from the
// clock, sets true and false, and enters the 28 predeclared variables, pointing into `store`.
// The block is not cleared.
void bind_variable_store(Interpreter& interpreter, VariableStore& store);

// Rebuilds the scanner's character-class table.
void init_character_classes(Interpreter& interpreter);

// Scans, parses and type-checks the text into the interpreter's program. The span form needs
// the end-of-text byte 0x1A as its last byte; the other forms append it when it is missing.
// The text is changed in place (identifiers are folded to lower case) and may be released
// afterwards.
void compile_algorithm(Interpreter& interpreter, std::span<char> text);
void compile_algorithm(Interpreter& interpreter, std::string& text);
void compile_algorithm(Interpreter& interpreter, std::vector<char>& text);

// Runs the compiled program once (the executor). Built-ins whose routines live in other
// subsystems run through the handlers registered in `interpreter.builtins` (see
// builtin_table.h and executor.h); "::=" passes its text through
// `interpreter.preprocess_markup` when one is set. Run-time errors are FatalError.
void run_program(Interpreter& interpreter);

// Releases everything the compiled algorithm allocated.
void free_algorithm(Interpreter& interpreter);

}  // namespace qx::lang
