// The form tests: whether a formula is written in the form a question asks for (expanded,
// factored, one fraction, rationalised, simplest roots, exact), whatever its value. Not
// judged yet: every text is in no form.
#include "expr/equivalence.h"

namespace qx::expr {

bool isexpanded(FormulaContext&, std::string_view) { return false; }
bool isfactored(FormulaContext&, std::string_view) { return false; }
bool isonefraction(FormulaContext&, std::string_view) { return false; }
bool isrationalized(FormulaContext&, std::string_view) { return false; }
bool issimplestroot(FormulaContext&, std::string_view) { return false; }
bool isexact(FormulaContext&, std::string_view) { return false; }

}  // namespace qx::expr
