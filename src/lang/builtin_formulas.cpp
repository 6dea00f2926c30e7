// The formula text routines and the expression evaluator as built-in handlers: each reads its
// evaluated arguments from their storage, calls the routine and stores the result, or writes
// the changed text or variables back into the argument's storage.
#include "lang/builtin_formulas.h"

#include <array>
#include <string>
#include <vector>

#include "expr/expr.h"
#include "lang/builtin_table.h"
#include "lang/executor.h"
#include "lang/interpreter.h"
#include "lang/values.h"
#include "mathtext/formula_routines.h"

namespace qx::lang {

namespace {

using mathtext::Code;

int integer_at(const CallArguments& arguments, int index) { return integer_of(arguments[index]); }
std::string_view text_at(const CallArguments& arguments, int index) { return text_of(arguments[index]); }

// Writes a changed text back into a string variable argument.
void write_back(Interpreter& in, Node& call, Node& target, const std::string& text) {
    assign_text(in, target.value, text, call.line);
}

void builtin_gcd(Interpreter&, Node& call) {
    CallArguments arguments = arguments_of(call);
    set_integer(call, static_cast<int16_t>(mathtext::greatest_common_divisor(integer_at(arguments, 0), integer_at(arguments, 1))));
}

void builtin_randint(Interpreter& in, Node& call) {
    CallArguments arguments = arguments_of(call);
    set_integer(call, static_cast<int16_t>(mathtext::random_between(in.random, integer_at(arguments, 0), integer_at(arguments, 1))));
}

// Only a real argument reaches this handler; the executor passes an integer through.
void builtin_round(Interpreter&, Node& call) { set_integer(call, mathtext::round_half_up(real_of(*call.left))); }

void builtin_rand(Interpreter& in, Node& call) {
    std::array<bool, kIntSetMembers> members{};
    for (int i = 0; i < kIntSetMembers; ++i) members[static_cast<std::size_t>(i)] = load_flag(call.left->value, i);
    set_integer(call, static_cast<int16_t>(mathtext::random_member(in.random, members)));
}

void builtin_match(Interpreter&, Node& call) {
    CallArguments arguments = arguments_of(call);
    set_integer(call, static_cast<int16_t>(mathtext::match_opener(text_at(arguments, 0), char_of(arguments[1]),
                                                                  integer_at(arguments, 2))));
}

void builtin_backmatch(Interpreter&, Node& call) {
    CallArguments arguments = arguments_of(call);
    set_integer(call, static_cast<int16_t>(mathtext::match_closer(text_at(arguments, 0), char_of(arguments[1]),
                                                                  integer_at(arguments, 2))));
}

bool is_string_variable(const Node& node) {
    const int16_t kind = unmarked_kind(node);
    return kind == variable_kind(kTypeString) || (kind == kNodeArrayElement && node.type == kTypeString);
}

// evaluate (formula, binding, undefined, syntax_error): the binding loses its blanks, as the
// evaluator edits it; a binding written as a constant or an expression is left as it is.
void builtin_evaluate(Interpreter& in, Node& call) {
    CallArguments arguments = arguments_of(call);
    std::string binding(text_at(arguments, 1));
    expr::FormulaContext context;
    const double value = expr::evaluate_formula(context, text_at(arguments, 0), binding);
    if (is_string_variable(arguments[1])) write_back(in, call, arguments[1], binding);
    store_integer(arguments[2].value, context.undefined ? 1 : 0);
    store_integer(arguments[3].value, context.syntax_error ? 1 : 0);
    set_real(call, value);
}

void builtin_fraction(Interpreter& in, Node& call) {
    CallArguments arguments = arguments_of(call);
    store_string(in, call, mathtext::fraction_text(integer_at(arguments, 0), char_of(arguments[1]), integer_at(arguments, 2)));
}

void builtin_stl(Interpreter& in, Node& call) { store_string(in, call, mathtext::alternate_digits(integer_of(*call.left))); }

// makeformula (template, letters, values): the letter set's 256 flags and the 26 integers of
// the valuetype variable, which the argument check guarantees.
void builtin_makeformula(Interpreter& in, Node& call) {
    CallArguments arguments = arguments_of(call);
    mathtext::ParameterLetters letters{};
    for (int c = 0; c < kCharSetMembers; ++c) letters[static_cast<std::size_t>(c)] = load_flag(arguments[1].value, c);
    mathtext::ParameterValues values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = load_integer(arguments[2].value + 2 * i);
    store_string(in, call, mathtext::make_formula(text_at(arguments, 0), letters, values));
}

void builtin_present(Interpreter& in, Node& call) {
    store_string(in, call, mathtext::present_number(text_of(*call.left), evaluate_number_text));
}

void builtin_convergent(Interpreter& in, Node& call) {
    store_string(in, call, mathtext::convergent_text(real_of(*call.left)));
}

void builtin_copy(Interpreter& in, Node& call) {
    CallArguments arguments = arguments_of(call);
    store_string(in, call, mathtext::copy_codes(text_at(arguments, 0), integer_at(arguments, 1), integer_at(arguments, 2)));
}

// permute (A, n): the array's 16-bit elements, at most as many as it holds.
void builtin_permute(Interpreter& in, Node& call) {
    CallArguments arguments = arguments_of(call);
    const ArrayDescriptor* array = arguments[0].array;
    if (array == nullptr || array->data == nullptr) return;
    std::vector<int16_t> elements(array->size / 2);
    for (std::size_t i = 0; i < elements.size(); ++i) elements[i] = load_integer(array->data + 2 * i);
    mathtext::random_permutation(in.random, elements, integer_at(arguments, 1));
    for (std::size_t i = 0; i < elements.size(); ++i) store_integer(array->data + 2 * i, elements[i]);
}

void builtin_replace(Interpreter& in, Node& call) {
    CallArguments arguments = arguments_of(call);
    // The texts are copied first: the target may be one of the others.
    const std::string old_text(text_at(arguments, 0));
    const std::string new_text(text_at(arguments, 1));
    std::string target(text_at(arguments, 2));
    mathtext::replace_all(target, old_text, new_text);
    write_back(in, call, arguments[2], target);
}

void builtin_clean(Interpreter& in, Node& call) {
    std::string text(text_of(*call.left));
    mathtext::remove_spaces(text);
    write_back(in, call, *call.left, text);
}

void builtin_delete(Interpreter& in, Node& call) {
    CallArguments arguments = arguments_of(call);
    std::string text(text_at(arguments, 0));
    mathtext::delete_codes(text, integer_at(arguments, 1), integer_at(arguments, 2));
    write_back(in, call, arguments[0], text);
}

void builtin_insert(Interpreter& in, Node& call) {
    CallArguments arguments = arguments_of(call);
    const std::string source(text_at(arguments, 0));
    std::string target(text_at(arguments, 1));
    if (mathtext::insert_codes(target, source, integer_at(arguments, 2))) write_back(in, call, arguments[1], target);
}

// getvalue (s, i, j, x): the number found at or after i; i and j receive its start and end,
// x its value (the undefined marker when there is none).
void builtin_getvalue(Interpreter&, Node& call) {
    CallArguments arguments = arguments_of(call);
    const mathtext::FoundNumber found =
        mathtext::find_number(text_at(arguments, 0), integer_at(arguments, 1), evaluate_number_text);
    store_integer(arguments[1].value, static_cast<int16_t>(found.start));
    store_integer(arguments[2].value, static_cast<int16_t>(found.end));
    store_real(arguments[3].value, found.value);
}

struct Entry {
    int code;
    void (*handler)(Interpreter&, Node&);
};

constexpr Entry kFormulaBuiltins[] = {
    {100, builtin_gcd},        {102, builtin_randint},  {103, builtin_round},      {104, builtin_rand},
    {105, builtin_match},      {106, builtin_backmatch}, {147, builtin_evaluate},  {170, builtin_fraction},
    {171, builtin_stl},        {172, builtin_makeformula}, {173, builtin_present}, {174, builtin_convergent},
    {176, builtin_copy},       {200, builtin_permute},  {201, builtin_replace},    {202, builtin_clean},
    {205, builtin_delete},     {206, builtin_insert},   {213, builtin_getvalue},
};

}  // namespace

std::optional<double> evaluate_number_text(std::string_view expression) {
    expr::FormulaContext context;
    std::string binding;
    const double value = expr::evaluate_formula(context, expression, binding);
    if (context.syntax_error || context.undefined) return std::nullopt;
    return value;
}

void install_formula_routines(BuiltinTable& table) {
    for (const Entry& entry : kFormulaBuiltins) table.set(entry.code, entry.handler);
}

}  // namespace qx::lang
