// The markup preprocessor behind "::=": the interpreter's hook, fed with the algorithm's
// parameter variables and with the expression engine as the typesetter of inline formulas.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx::lang {

class Interpreter;

// Sets `interpreter.preprocess_markup`; the interpreter's constructor calls it.
void install_markup_preprocessor(Interpreter& interpreter);

// An inline formula parsed, simplified and printed back as math text; nothing for a syntax
// error.
std::optional<std::string> typeset_formula(std::string_view formula);

}  // namespace qx::lang
