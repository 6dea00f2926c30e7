// The operations of the node kinds, one handler each, gathered into the executor's dispatch
// table. Each runs after run_node has run the node's unmarked children.
#pragma once

namespace qx::lang {

class Interpreter;
struct Node;

// Statements.
void execute_assign(Interpreter&, Node&);
void execute_store_assign(Interpreter&, Node&);
void execute_if(Interpreter&, Node&);
void execute_if_else(Interpreter&, Node&);
void execute_while(Interpreter&, Node&);
void execute_repeat(Interpreter&, Node&);
void execute_for_to(Interpreter&, Node&);
void execute_for_downto(Interpreter&, Node&);
void execute_case(Interpreter&, Node&);

// Arithmetic and logic.
void execute_add(Interpreter&, Node&);
void execute_subtract(Interpreter&, Node&);
void execute_multiply(Interpreter&, Node&);
void execute_divide(Interpreter&, Node&);
void execute_div(Interpreter&, Node&);
void execute_mod(Interpreter&, Node&);
void execute_and(Interpreter&, Node&);
void execute_or(Interpreter&, Node&);
void execute_xor(Interpreter&, Node&);
void execute_not(Interpreter&, Node&);
void execute_shl(Interpreter&, Node&);
void execute_shr(Interpreter&, Node&);
void execute_negate(Interpreter&, Node&);
void execute_power(Interpreter&, Node&);

// Comparisons and membership.
void execute_equal(Interpreter&, Node&);
void execute_not_equal(Interpreter&, Node&);
void execute_greater_equal(Interpreter&, Node&);
void execute_less_equal(Interpreter&, Node&);
void execute_greater(Interpreter&, Node&);
void execute_less(Interpreter&, Node&);
void execute_in(Interpreter&, Node&);

// Texts, sets and array elements ("+" and "*" hand their non-numeric cases to these).
void concatenate(Interpreter&, Node&);
void unite_sets(Interpreter&, Node&);
void intersect_sets(Interpreter&, Node&);
void execute_array_element(Interpreter&, Node&);

// Built-in calls, through the interpreter's table of built-in handlers.
void execute_builtin(Interpreter&, Node&);

}  // namespace qx::lang
