// The numeric built-ins the interpreter computes itself. An integer argument of a real
// function is taken as a real; integer results wrap at 16 bits like the operators.
#include <cmath>

#include "lang/builtin_groups.h"
#include "lang/error_report.h"
#include "lang/executor.h"
#include "lang/interpreter.h"
#include "lang/values.h"

namespace qx::lang {

namespace {

Node& only_argument(Node& call) { return *call.left; }
double real_argument(Node& call) { return number_of(only_argument(call)); }

// A real function of its one argument.
template <double (*F)(double)>
void real_function(Interpreter&, Node& call) {
    set_real(call, F(real_argument(call)));
}

// ord: the code read as a signed byte, so the codes 128..255 give -128..-1.
void builtin_ord(Interpreter&, Node& call) { set_integer(call, static_cast<int8_t>(char_of(only_argument(call)))); }

void builtin_chr(Interpreter&, Node& call) {
    call.value[0] = static_cast<uint8_t>(integer_of(only_argument(call)) & 0xFF);
}

void builtin_length(Interpreter&, Node& call) {
    set_integer(call, static_cast<int16_t>(text_of(only_argument(call)).size()));
}

// pos: the position of the text or char needle in the text, 0 for the first character, -1
// when it does not occur; an empty needle is found at 0.
void builtin_pos(Interpreter&, Node& call) {
    CallArguments arguments = arguments_of(call);
    std::size_t at = text_of(arguments[1]).find(text_of(arguments[0]));
    set_integer(call, at == std::string_view::npos ? int16_t{-1} : static_cast<int16_t>(at));
}

// trunc: toward zero, then cut to 16 bits as integer arithmetic wraps. A real that is not a
// finite number has no integer part and gives 0.
void builtin_trunc(Interpreter&, Node& call) {
    const Node& argument = only_argument(call);
    if (argument.type == kTypeInteger) {
        set_integer(call, integer_of(argument));
        return;
    }
    double x = real_of(argument);
    if (!std::isfinite(x)) {
        set_integer(call, 0);
        return;
    }
    double low_bits = std::fmod(std::trunc(x), 65536.0);  // exact, within (-65536, 65536)
    set_integer(call, static_cast<int16_t>(static_cast<int32_t>(low_bits)));
}

double integer_part(double x) { return std::trunc(x); }
double fraction_part(double x) { return x - std::trunc(x); }

void builtin_ln(Interpreter& in, Node& call) {
    double x = real_argument(call);
    if (x < 0) report_run_error(in, RunMessage::LnOfNegative, call.line);
    set_real(call, std::log(x));
}

void builtin_sqrt(Interpreter& in, Node& call) {
    double x = real_argument(call);
    if (x < 0) report_run_error(in, RunMessage::SqrtOfNegative, call.line);
    set_real(call, std::sqrt(x));
}

void builtin_pi(Interpreter&, Node& call) { set_real(call, 3.141592653589793); }

// random: the generator's next value over its largest, so both 0 and 1 can occur.
void builtin_random(Interpreter& in, Node& call) {
    set_real(call, static_cast<double>(in.random.next()) / RandomGenerator::kMax);
}

// abs and sqr keep an integer argument integer (abs(-32768) stays -32768, sqr wraps).
void builtin_abs(Interpreter&, Node& call) {
    const Node& argument = only_argument(call);
    if (call.type == kTypeInteger) {
        int32_t x = integer_of(argument);
        set_integer(call, static_cast<int16_t>(x < 0 ? -x : x));
    } else {
        set_real(call, std::fabs(number_of(argument)));
    }
}

void builtin_sqr(Interpreter&, Node& call) {
    const Node& argument = only_argument(call);
    if (call.type == kTypeInteger) {
        int32_t x = integer_of(argument);
        set_integer(call, static_cast<int16_t>(x * x));
    } else {
        double x = number_of(argument);
        set_real(call, x * x);
    }
}

double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double tangent(double x) { return std::tan(x); }
double arc_sine(double x) { return std::asin(x); }
double arc_cosine(double x) { return std::acos(x); }
double arc_tangent(double x) { return std::atan(x); }
double exponential(double x) { return std::exp(x); }

struct Entry {
    int code;
    void (*handler)(Interpreter&, Node&);
};

constexpr Entry kNumberBuiltins[] = {
    {101, builtin_ord},
    {107, builtin_length},
    {108, builtin_pos},
    {109, builtin_trunc},
    {140, real_function<integer_part>},
    {141, real_function<arc_sine>},
    {143, real_function<arc_tangent>},
    {144, real_function<cosine>},
    {145, real_function<exponential>},
    {146, real_function<fraction_part>},
    {148, builtin_ln},
    {149, builtin_pi},
    {150, real_function<sine>},
    {152, builtin_sqrt},
    {153, builtin_random},
    {154, real_function<arc_cosine>},
    {155, real_function<tangent>},
    {160, builtin_abs},
    {161, builtin_sqr},
    {190, builtin_chr},
};

}  // namespace

void install_number_builtins(BuiltinTable& table) {
    for (const Entry& entry : kNumberBuiltins) table.set(entry.code, entry.handler);
}

}  // namespace qx::lang
