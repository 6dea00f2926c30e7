// The equivalence tests of the expression engine as built-in handlers: each reads its
// evaluated arguments, runs the test over formula variables of its own (the tests keep nothing
// between calls) with the interpreter's one random generator, and stores the truth value.
#include "lang/builtin_equivalence.h"

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "expr/equivalence.h"
#include "lang/builtin_table.h"
#include "lang/executor.h"
#include "lang/interpreter.h"
#include "lang/values.h"

namespace qx::lang {

namespace {

constexpr int kIntegerBytes = 2;
constexpr int kRealBytes = 8;

std::string_view text_at(const CallArguments& arguments, int index) { return text_of(arguments[index]); }

using TextTest = bool (*)(expr::FormulaContext&, std::string_view, std::string_view);
using RandomTextTest = bool (*)(expr::FormulaContext&, RandomGenerator&, std::string_view, std::string_view);

template <TextTest test>
void builtin_text_test(Interpreter&, Node& call) {
    CallArguments arguments = arguments_of(call);
    expr::FormulaContext context;
    set_truth(call, test(context, text_at(arguments, 0), text_at(arguments, 1)));
}

template <RandomTextTest test>
void builtin_random_test(Interpreter& in, Node& call) {
    CallArguments arguments = arguments_of(call);
    expr::FormulaContext context;
    set_truth(call, test(context, in.random, text_at(arguments, 0), text_at(arguments, 1)));
}

void builtin_eq(Interpreter&, Node& call) {
    CallArguments arguments = arguments_of(call);
    set_truth(call, expr::nearly_equal(real_of(arguments[0]), real_of(arguments[1])));
}

// The first `count` elements of an array argument, read with `load`; nothing when the count
// is negative or the array holds fewer elements.
template <typename T, typename Load>
std::optional<std::vector<T>> elements_of(const Node& argument, int count, int element_bytes, Load load) {
    const ArrayDescriptor* array = argument.array;
    if (array == nullptr || array->data == nullptr || count < 0) return std::nullopt;
    if (static_cast<std::size_t>(count) > array->size / static_cast<std::size_t>(element_bytes)) return std::nullopt;
    std::vector<T> elements;
    for (int i = 0; i < count; ++i) elements.push_back(load(array->data + static_cast<std::size_t>(i) * element_bytes));
    return elements;
}

// equals, equalr, equali (A, B, n, m): the first n elements of A and m of B as sets.
template <typename T, typename Load, typename Equal>
void compare_arrays(Node& call, int element_bytes, Load load, Equal equal) {
    CallArguments arguments = arguments_of(call);
    const std::optional<std::vector<T>> a = elements_of<T>(arguments[0], integer_of(arguments[2]), element_bytes, load);
    const std::optional<std::vector<T>> b = elements_of<T>(arguments[1], integer_of(arguments[3]), element_bytes, load);
    set_truth(call, a && b && expr::match_sets(std::span<const T>(*a), std::span<const T>(*b), equal));
}

void builtin_equals(Interpreter&, Node& call) {
    compare_arrays<std::string_view>(
        call, kStringBytes,
        [](const uint8_t* p) {
            const char* start = reinterpret_cast<const char*>(p);
            return std::string_view(start, strnlen(start, kStringBytes));
        },
        [](std::string_view x, std::string_view y) { return x == y; });
}

void builtin_equalr(Interpreter&, Node& call) {
    compare_arrays<double>(call, kRealBytes, load_real, [](double x, double y) { return expr::nearly_equal(x, y); });
}

void builtin_equali(Interpreter&, Node& call) {
    compare_arrays<int16_t>(call, kIntegerBytes, load_integer, [](int16_t x, int16_t y) { return x == y; });
}

using FormTest = bool (*)(expr::FormulaContext&, std::string_view);

// isreduced and the form tests: one text, judged on its own.
template <FormTest test>
void builtin_form_test(Interpreter&, Node& call) {
    expr::FormulaContext context;
    set_truth(call, test(context, text_of(*call.left)));
}

// samenumber (s1, s2, tol): the tolerance may be written as an integer.
void builtin_samenumber(Interpreter&, Node& call) {
    CallArguments arguments = arguments_of(call);
    expr::FormulaContext context;
    set_truth(call, expr::samenumber(context, text_at(arguments, 0), text_at(arguments, 1), number_of(arguments[2])));
}

// cleanc (s): s becomes the text of its first constant sub-formula, or empty.
void builtin_cleanc(Interpreter& in, Node& call) {
    expr::FormulaContext context;
    const std::string text = expr::first_constant_text(context, text_of(*call.left));
    assign_text(in, call.left->value, text, call.line);
}

struct Entry {
    int code;
    void (*handler)(Interpreter&, Node&);
};

constexpr Entry kEquivalenceBuiltins[] = {
    {120, builtin_eq},
    {121, builtin_equals},
    {122, builtin_equalr},
    {123, builtin_equali},
    {124, builtin_text_test<expr::sameconstants>},
    {125, builtin_random_test<expr::sameexpres>},
    {126, builtin_text_test<expr::samelinequat>},
    {127, builtin_text_test<expr::sameinequal>},
    {128, builtin_text_test<expr::sameintervals>},
    {129, builtin_form_test<expr::isreduced>},
    {130, builtin_text_test<expr::samelinearsys>},
    {131, builtin_text_test<expr::samepoints>},
    {132, builtin_random_test<expr::samefactors>},
    {133, builtin_text_test<expr::samematrix>},
    {134, builtin_random_test<expr::samedintegrals>},
    {203, builtin_cleanc},
    {214, builtin_form_test<expr::isexpanded>},
    {215, builtin_form_test<expr::isfactored>},
    {216, builtin_form_test<expr::isonefraction>},
    {217, builtin_form_test<expr::isrationalized>},
    {218, builtin_form_test<expr::issimplestroot>},
    {219, builtin_form_test<expr::isexact>},
    {220, builtin_random_test<expr::sameantideriv>},
    {221, builtin_random_test<expr::samelist>},
    {222, builtin_samenumber},
};

}  // namespace

void install_equivalence_routines(BuiltinTable& table) {
    for (const Entry& entry : kEquivalenceBuiltins) table.set(entry.code, entry.handler);
}

}  // namespace qx::lang
