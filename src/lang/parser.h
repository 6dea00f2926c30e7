// The table-driven LALR(1) parser: shifts before it reduces, uses each state's default
// reduction, and runs the semantic actions of the reduced productions just before the next
// shift.
#pragma once

namespace qx::lang {

class Interpreter;

// Parses the text the scanner was started on; errors are fatal.
void parse_algorithm(Interpreter& interpreter);

}  // namespace qx::lang
