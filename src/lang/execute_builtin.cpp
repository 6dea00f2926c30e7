// Running a built-in call: the handler registered for its code, the message for a built-in
// whose routine is not wired in, and the interpreter's own groups of handlers.
#include <string>

#include "lang/builtin_groups.h"
#include "lang/error_report.h"
#include "lang/execute_handlers.h"
#include "lang/interpreter.h"
#include "lang/values.h"
#include "platform/errors.h"

namespace qx::lang {

namespace {

constexpr int kRound = 103;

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
}

}  // namespace qx::lang
