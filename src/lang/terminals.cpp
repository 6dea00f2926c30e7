// The name table of the 137 terminals; the order is the parse tables' terminal numbering.
#include "lang/terminals.h"

namespace qx::lang {

const std::array<std::string_view, kTerminalCount> kTerminalNames = {
    // Token names produced by the scanner itself.
    "<error>", "<identifier>", "<operator>", "<punctuator>", "<integer>", "<hexadecimal>",
    "<real number>", "<text string>", "<eof>",
    // Declarations.
    ";", "procedure", "var", ":", ",", "integer", "real", "string", "char", "boolean", "array",
    "[", "]", "of", "..", "set", "valuetype", "paramtype", "(", ")",
    // Built-in procedures and integer and boolean functions.
    "permute", "replace", "clean", "cleanc", "toupper", "delete", "insert", "val", "eject",
    "separate", "getvalue", "gcd", "ord", "randint", "round", "rand", "match", "backmatch",
    "length", "pos", "trunc", "eq", "equals", "equalr",
    // Further boolean functions, real functions and string functions.
    "equali", "sameconstants", "sameexpres", "samelinequat", "sameinequal", "sameintervals",
    "isreduced", "samelinearsys", "samepoints", "samefactors", "samematrix", "samedintegrals",
    "int", "arcsin", "arctan", "cos", "exp", "frac", "evaluate", "ln", "pi", "sin", "sqrt",
    "random", "arccos", "tan", "abs", "sqr", "fraction", "stl", "makeformula", "present",
    "convergent", "st", "copy", "nl", "chr", "str",
    // Statements.
    "begin", "end", ":=", "::=", "if", "then", "else", "case", "while", "do", "repeat", "until",
    "for", "to", "downto",
    // Operators.
    "=", "<>", "<=", ">=", ">", "<", "in", "+", "-", "or", "xor", "*", "/", "div", "mod", "shl",
    "shr", "and", "not", "^", ".",
    // The form tests and the later comparisons, after the rest so that no earlier terminal's
    // number changes.
    "isexpanded", "isfactored", "isonefraction", "isrationalized", "issimplestroot", "isexact",
    "sameantideriv", "samelist", "samenumber",
    // The answer test, a procedure added last.
    "expect",
};

}  // namespace qx::lang
