// The comparison built-ins of grading routines (eq, equals, equalr, equali, sameconstants,
// sameexpres, samelinequat, sameinequal, sameintervals, isreduced, samelinearsys, samepoints,
// samefactors, samematrix, samedintegrals, the form tests isexpanded, isfactored,
// isonefraction, isrationalized, issimplestroot and isexact, sameantideriv, samelist,
// samenumber and cleanc), registered into the interpreter's
// built-in table.
#pragma once

namespace qx::lang {

class BuiltinTable;

// Installs the handlers; the interpreter's constructor calls it, so every interpreter has them.
void install_equivalence_routines(BuiltinTable& table);

}  // namespace qx::lang
