// Running a built-in call: the handler registered for its code, the message for a built-in
// whose routine is not wired in, and the interpreter's own groups of handlers.
#include <cmath>
#include <string>

#include "lang/builtin_groups.h"
#include "lang/error_report.h"
#include "lang/execute_handlers.h"
#include "lang/executor.h"
#include "lang/interpreter.h"
#include "lang/values.h"
#include "platform/errors.h"

namespace qx::lang {

namespace {

constexpr int kRound = 103;
constexpr int kTrunc = 109;
constexpr int kSqr = 161;

// The whole number a built-in with an integer result meant to give, before its cut to 16 bits,
// for the built-ins whose result can wrap; NaN for the others.
double unwrapped_result(int code, const Node& call) {
    if ((code != kRound && code != kTrunc && code != kSqr) || call.left == nullptr) return std::nan("");
    const Node& argument = *call.left;
    if (code == kRound && argument.type != kTypeInteger) return std::floor(real_of(argument) + 0.5);
    if (code == kTrunc && argument.type != kTypeInteger) return std::trunc(real_of(argument));
    if (code == kSqr && call.type == kTypeInteger) return static_cast<double>(integer_of(argument)) * integer_of(argument);
    return std::nan("");
}

// A result that wrapped is noted in the run state, as the operators note theirs. A real that is
// not a finite number gives 0 by definition, not by wrapping.
void note_wrapped_result(Interpreter& in, int code, const Node& call) {
    const double meant = unwrapped_result(code, call);
    if (std::isfinite(meant) && meant != integer_of(call)) in.run.note_wrap(call.line);
}

}  // namespace

void install_interpreter_builtins(BuiltinTable& table) {
    install_number_builtins(table);
    install_text_builtins(table);
    // An answer test states how the problem must be graded; only the course check, which
    // registers its own handler, acts on it. Running the problem anywhere else changes nothing.
    table.set(BuiltinTable::kExpectCode, [](Interpreter&, Node&) {});
}

void execute_builtin(Interpreter& in, Node& call) {
    const int code = unmarked_kind(call);
    // A call written without parentheses is accepted unchecked when compiled; a built-in that
    // needs arguments has nothing to work on then, so the run ends with a message naming it.
    if (call.left == nullptr && !BuiltinTable::takes_no_arguments(code))
        report_run_text(in, format_text("The built-in %s was called without its arguments in line %d.",
                                        std::string(BuiltinTable::name(code)).c_str(), call.line));
    // round passes an integer through unchanged; only a real goes to the rounding routine.
    if (code == kRound && call.left->type == kTypeInteger) {
        set_integer(call, integer_of(*call.left));
        return;
    }
    const BuiltinHandler* handler = in.builtins.find(code);
    if (handler == nullptr) report_alone(("The built-in " + std::string(BuiltinTable::name(code)) + " is not available yet.").c_str());
    (*handler)(in, call);
    note_wrapped_result(in, code, call);
    // A call may compare or rewrite formulas of a thousand codes, far more work than a pass.
    if (in.run.spend(RunState::kBuiltinCallWork)) check_time_budget(in, call.line);
}

}  // namespace qx::lang
