// The grammar of the algorithm language as data: its productions with their semantic actions.
// The table generator turns it into the LALR(1) tables of src/lang/tables.
#pragma once

#include <span>
#include <string_view>

#include "lang/semantic_action.h"

namespace qx::lang::grammar {

// One production. The right side lists its symbols separated by blanks: terminals in double
// quotes (their names in the terminal table), nonterminals bare. An empty text is an empty
// right side.
struct ProductionText {
    std::string_view left;
    std::string_view right;
    SemanticAction action;
    int arg;
};

std::span<const ProductionText> productions();

}  // namespace qx::lang::grammar
