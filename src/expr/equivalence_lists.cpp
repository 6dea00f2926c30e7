// sameantideriv, samelist and samenumber: antiderivatives compared up to a constant, lists of
// values compared as multisets, and single numbers compared within a tolerance. Not judged
// yet: every pair compares as false.
#include "expr/equivalence.h"

namespace qx::expr {

bool sameantideriv(FormulaContext&, RandomGenerator&, std::string_view, std::string_view) { return false; }

bool samelist(FormulaContext&, RandomGenerator&, std::string_view, std::string_view) { return false; }

bool samenumber(FormulaContext&, RandomGenerator&, std::string_view, std::string_view, double) { return false; }

}  // namespace qx::expr
