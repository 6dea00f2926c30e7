// The committed parse tables are what the generator makes of the grammar, and the grammar's
// only conflict is the dangling "else", settled by the shift.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "lang/grammar/grammar.h"
#include "lang/grammar/lalr_generator.h"
#include "lang/terminals.h"

namespace qx::lang::grammar {
namespace {

TEST(ParseTables, RegeneratingGivesTheCommittedTables) {
    std::ifstream file(QX_SOURCE_DIR "/src/lang/tables/parse_tables.cpp", std::ios::binary);
    ASSERT_TRUE(file) << "src/lang/tables/parse_tables.cpp";
    std::string committed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(write_tables_source(generate_tables(productions())), committed)
        << "regenerate with: build/lalrgen src/lang/tables/parse_tables.cpp";
}

TEST(ParseTables, ShapeOfTheAutomaton) {
    GeneratedTables tables = generate_tables(productions());
    ASSERT_EQ(tables.conflicts.size(), 1u);
    EXPECT_NE(tables.conflicts[0].find("shift/reduce conflict on \"else\""), std::string::npos);
    EXPECT_NE(tables.conflicts[0].find("IfStmt"), std::string::npos);
    EXPECT_EQ(tables.nonterminal_names.size(), 76u);
    EXPECT_EQ(tables.states.size(), 343u);
    std::size_t terminal = 0, nonterminal = 0;
    std::vector<std::pair<int, int>> exceptions;
    for (const GeneratedState& state : tables.states) {
        terminal += state.terminal_successors.size();
        nonterminal += state.nonterminal_successors.size();
        for (const auto& exception : state.exceptions) exceptions.push_back(exception);
    }
    EXPECT_EQ(terminal, 3604u);
    EXPECT_EQ(nonterminal, 947u);
    // After an identifier that begins a variable "[" and "." choose the array and record
    // forms; after a CASE label's integer ".." chooses the range.
    std::vector<std::pair<int, int>> expected = {{20, 212}, {126, 216}, {23, 139}};
    EXPECT_EQ(exceptions, expected);
}

TEST(ParseTables, UnknownSymbolsAreRefused) {
    const ProductionText bad[] = {{"Goal", R"(Missing "<eof>")", SemanticAction::None, -1}};
    EXPECT_THROW(generate_tables(bad), std::invalid_argument);
    const ProductionText bad_terminal[] = {{"Goal", R"("nothing")", SemanticAction::None, -1}};
    EXPECT_THROW(generate_tables(bad_terminal), std::invalid_argument);
}

// A grammar with a reduce/reduce conflict: both are reported, the earlier production kept.
TEST(ParseTables, ReduceReduceConflictsAreReported) {
    const ProductionText ambiguous[] = {
        {"Goal", R"(S "<eof>")", SemanticAction::None, -1},
        {"S", R"(A)", SemanticAction::None, -1},
        {"S", R"(B)", SemanticAction::None, -1},
        {"A", R"("<identifier>")", SemanticAction::None, -1},
        {"B", R"("<identifier>")", SemanticAction::None, -1},
    };
    GeneratedTables tables = generate_tables(ambiguous);
    ASSERT_EQ(tables.conflicts.size(), 1u);
    EXPECT_NE(tables.conflicts[0].find("reduce/reduce"), std::string::npos);
}

}  // namespace
}  // namespace qx::lang::grammar
