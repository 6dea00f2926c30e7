// The semantic actions the parser runs for reduced productions, and the helpers they share:
// the node stack, node and storage allocation, and reading the last shifted token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lang/compile_messages.h"
#include "lang/program_tree.h"

namespace qx::lang {

class Interpreter;

// Runs action number `action` (a SemanticAction) with the production's argument.
void run_semantic_action(Interpreter& interpreter, int action, int arg);

// Helpers of the action handlers.
[[noreturn]] void fail(const Interpreter& interpreter, CompileMessage message);
std::string_view previous_token(const Interpreter& interpreter);
// A decimal literal (or, with a leading "$", hexadecimal) kept modulo 2^16.
int16_t literal_value(std::string_view text);
// A decimal literal saturated at 32767, for range checks.
int32_t literal_magnitude(std::string_view text);
uint8_t* tracked_bytes(Interpreter& interpreter, std::size_t size);
// A zeroed node of that kind and type, marked with the current line.
Node* new_node(Interpreter& interpreter, int16_t kind, int16_t type);
// Storage for one result of that type (none for strings, which are made at run time).
uint8_t* result_storage(Interpreter& interpreter, int16_t type);
void push_node(Interpreter& interpreter, Node* node);
Node* pop_node(Interpreter& interpreter);

// The action handlers, grouped by what they build.
void action_finish_program(Interpreter&, int);
void action_set_algorithm_name(Interpreter&, int);
void action_declare_variable(Interpreter&, int);
void action_set_variable_type(Interpreter&, int);
void action_add_array_dimension(Interpreter&, int);
void action_index_limit(Interpreter&, int);
void action_array_element_type(Interpreter&, int);
void action_build_node(Interpreter&, int);
void action_integer_constant(Interpreter&, int);
void action_real_constant(Interpreter&, int);
void action_string_constant(Interpreter&, int);
void action_variable_reference(Interpreter&, int);
void action_array_element(Interpreter&, int);
void action_index_expression(Interpreter&, int);
void action_record_base(Interpreter&, int);
void action_record_field(Interpreter&, int);
void action_case_constant(Interpreter&, int);
void action_case_label(Interpreter&, int);
void action_case_element(Interpreter&, int);
void action_set_element_value(Interpreter&, int);
void action_negate_set_element(Interpreter&, int);
void action_set_element(Interpreter&, int);

// The constructor node of a char set (kind 8) or an integer set (kind 9), from the members
// collected since the last one.
Node* build_set_constructor(Interpreter& interpreter, int16_t kind);

// The argument check of a built-in call with parentheses (kind = the built-in's code).
void check_builtin_arguments(Interpreter& interpreter, Node* call);

}  // namespace qx::lang
