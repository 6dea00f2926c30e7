// The groups of built-ins the interpreter computes itself, each installing its handlers into
// the built-in table.
#pragma once

namespace qx::lang {

class BuiltinTable;

// ord, chr, length, pos, trunc, round of an integer, int, frac, the circular and exponential
// functions, ln, sqrt, pi, random, abs, sqr.
void install_number_builtins(BuiltinTable& table);
// st, nl, toupper, val, separate and the three forms of str.
void install_text_builtins(BuiltinTable& table);

}  // namespace qx::lang
