// The built-ins whose work the formula text routines and the expression engine do (gcd,
// randint, round, rand, match, backmatch, evaluate, fraction, stl, makeformula, present,
// convergent, copy, permute, replace, clean, delete, insert, getvalue), registered into the
// interpreter's built-in table.
#pragma once

#include <optional>
#include <string_view>

namespace qx::lang {

class BuiltinTable;

// Installs the handlers; the interpreter's constructor calls it, so every interpreter has them.
void install_formula_routines(BuiltinTable& table);

// The value of an expression text under an empty binding, or nothing for a syntax error or an
// undefined value: the evaluator behind getvalue and present.
std::optional<double> evaluate_number_text(std::string_view expression);

}  // namespace qx::lang
