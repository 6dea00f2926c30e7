// The interpreter context's construction: the clock it seeds from and the built-ins it
// computes itself.
#include "lang/interpreter.h"

#include <ctime>

namespace qx::lang {

Interpreter::Interpreter(ClockFunction clock_function) : clock(std::move(clock_function)) {
    if (!clock) clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
    init_character_classes(classes);
    install_interpreter_builtins(builtins);
}

}  // namespace qx::lang
