// The interpreter context's construction: the clock it seeds from, the built-ins it computes
// itself and those of the formula text routines.
#include "lang/interpreter.h"

#include <ctime>

#include "lang/builtin_equivalence.h"
#include "lang/builtin_formulas.h"
#include "lang/markup_hook.h"

namespace qx::lang {

Interpreter::Interpreter(ClockFunction clock_function) : clock(std::move(clock_function)) {
    if (!clock) clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
    init_character_classes(classes);
    install_interpreter_builtins(builtins);
    install_formula_routines(builtins);
    install_markup_preprocessor(*this);
    install_equivalence_routines(builtins);
}

}  // namespace qx::lang
