// The LALR(1) table generator: from the productions of the grammar to the parse tables, with a
// report of every conflict and how it was settled.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "lang/grammar/grammar.h"

namespace qx::lang::grammar {

struct GeneratedState {
    int accessing_symbol = 0;                // terminal number, or negated nonterminal index
    std::vector<int> terminal_successors;    // states, ordered by symbol
    std::vector<int> nonterminal_successors; // states, ordered by symbol
    int default_production = -1;
    std::vector<std::pair<int, int>> exceptions;  // (token, production)
};

struct GeneratedProduction {
    int left = 0;  // nonterminal index
    int length = 0;
    int action = -1;
    int arg = -1;
};

struct GeneratedTables {
    std::vector<std::string> nonterminal_names;
    std::vector<GeneratedProduction> productions;
    std::vector<GeneratedState> states;
    std::vector<std::string> conflicts;  // one line per conflict
};

// Builds the tables. A shift/reduce conflict is settled by the shift, a reduce/reduce conflict
// by the earlier production; each is reported in `conflicts`. A grammar that names an unknown
// symbol throws std::invalid_argument.
GeneratedTables generate_tables(std::span<const ProductionText> productions);

// The C++ source of src/lang/tables/parse_tables.cpp for these tables.
std::string write_tables_source(const GeneratedTables& tables);

}  // namespace qx::lang::grammar
