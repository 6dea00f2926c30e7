// lalrgen: builds the LALR(1) tables of the algorithm language from its grammar and writes them
// as C++ source. Every conflict is reported; the grammar's one expected conflict is the
// dangling "else", settled by the shift.
//
//   lalrgen [OUTPUT.cpp]     (default: print the source on stdout)
#include <cstdio>
#include <fstream>
#include <iostream>

#include "lang/grammar/grammar.h"
#include "lang/grammar/lalr_generator.h"

int main(int argc, char** argv) {
    using namespace qx::lang::grammar;
    if (argc > 2) {
        std::fputs("usage: lalrgen [OUTPUT.cpp]\n", stderr);
        return 2;
    }
    GeneratedTables tables;
    try {
        tables = generate_tables(productions());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lalrgen: %s\n", error.what());
        return 1;
    }
    for (const std::string& conflict : tables.conflicts) std::fprintf(stderr, "%s\n", conflict.c_str());
    std::fprintf(stderr, "lalrgen: %zu productions, %zu states, %zu conflicts\n",
                 tables.productions.size(), tables.states.size(), tables.conflicts.size());
    std::string source = write_tables_source(tables);
    if (argc < 2) {
        std::cout << source;
        return 0;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    if (!out) {
        std::fprintf(stderr, "lalrgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
