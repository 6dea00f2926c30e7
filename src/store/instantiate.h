// Instantiating a problem: its algorithm run once into a fresh variable block.
#pragma once

#include "lang/interpreter.h"
#include "lang/variable_store.h"
#include "store/problem_store.h"

namespace qx::store {

// Fills `block` with zeros, sets its result to "U" (not yet graded), binds it (which reseeds
// the random generator from the clock), prepares the scanner, compiles `text` and runs the
// program once. The block is left holding the problem's variables; the caller frees the
// compiled program (lang::free_algorithm) and the text. Errors are FatalError; their lines
// count from `first_line`, the course file's line on which the text starts.
void instantiate_problem(lang::Interpreter& interpreter, const AlgorithmText& text, lang::VariableStore& block,
                         std::uint16_t first_line = 1);

}  // namespace qx::store
