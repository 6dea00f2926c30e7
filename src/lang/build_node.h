// The builders behind the "build node" action, one group per file.
#pragma once

namespace qx::lang {

class Interpreter;

// Operators: returns false when `kind` is not a binary operator.
bool build_binary_operator(Interpreter& interpreter, int kind);
void build_unary_operator(Interpreter& interpreter, int kind);
// Statements: returns false when `kind` is not a statement.
bool build_statement(Interpreter& interpreter, int kind);
// Built-in calls, with (kind 52) or without (kind 54) an argument list, and the forms of str.
void build_call(Interpreter& interpreter, bool with_arguments);
void build_str(Interpreter& interpreter, int kind);

}  // namespace qx::lang
