// The fixed limits of the compiler at their edges: the symbol table, the constant pools, the
// node stack, the parser stack and the tracked heap.
#include <gtest/gtest.h>

#include <string>

#include "compile_helper.h"
#include "lang/semantic_actions.h"

namespace qx::lang {
namespace {

std::string declare(int count) {
    std::string text = "procedure p;\nvar";
    for (int i = 0; i < count; ++i) text += (i ? ", v" : " v") + std::to_string(i);
    return text + ": integer;\nbegin end;\n";
}

// A statement list of `count` assignments of `value` to a variable named in `declaration`.
std::string assignments(const std::string& declaration, const std::string& value, int count) {
    std::string body;
    for (int i = 0; i < count; ++i) body += "x := " + value + ";\n";
    return testing::algorithm(declaration, body);
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Limits, SymbolTableHolds171OwnVariables) {
    EXPECT_EQ(testing::compile_error(declare(171)), "");
    EXPECT_TRUE(ends_with(testing::compile_error(declare(172)), "\nSymbol table overflow( In problem p)."));
}

TEST(Limits, ConstantPools) {
    EXPECT_EQ(testing::compile_error(assignments("x: integer;", "1", 499)), "");
    EXPECT_TRUE(ends_with(testing::compile_error(assignments("x: integer;", "1", 500)),
                          "\nInteger storage space exceeded( In problem p)."));
    EXPECT_EQ(testing::compile_error(assignments("x: real;", "1.5", 198)), "");
    EXPECT_TRUE(ends_with(testing::compile_error(assignments("x: real;", "1.5", 199)),
                          "\nReal storage space exceeded( In problem p)."));
    EXPECT_EQ(testing::compile_error(assignments("x: string;", "'ab'", 399)), "");
    EXPECT_TRUE(ends_with(testing::compile_error(assignments("x: string;", "'ab'", 400)),
                          "\nString storage space exceeded( In problem p)."));
    // Bytes: 19 texts of 999 characters fill 19,000 bytes with their terminators; a further 998
    // characters reach 19,999 exactly, one more is too many.
    std::string long_text = "'" + std::string(999, 'a') + "'";
    std::string body;
    for (int i = 0; i < 19; ++i) body += "x := " + long_text + ";\n";
    std::string fits = testing::algorithm("x: string;", body + "x := '" + std::string(998, 'b') + "'");
    std::string over = testing::algorithm("x: string;", body + "x := '" + std::string(999, 'b') + "'");
    EXPECT_EQ(testing::compile_error(fits), "");
    EXPECT_TRUE(ends_with(testing::compile_error(over), "\nString storage space exceeded( In problem p)."));
}

// Right-nested parentheses keep their states on the parser stack until the innermost
// operand is read: 198 states are the limit. Below the parentheses lie eight more states (the
// heading, the block, "begin", the assignment's target and ":="), so 190 levels fit.
TEST(Limits, ParserStack) {
    constexpr int kDeepest = 190;
    auto nested = [](int depth) {
        std::string expression = "x";
        for (int i = 0; i < depth; ++i) expression = "(" + expression + ")";
        return testing::algorithm("x: integer;", "x := " + expression);
    };
    EXPECT_EQ(testing::compile_error(nested(kDeepest)), "");
    EXPECT_EQ(testing::compile_error(nested(kDeepest + 1)), "Parser Stack Overflow.");
}

// The grammar never holds many nodes at once, so the node stack's guards are driven directly.
TEST(Limits, NodeStackRefusesTheThousandAndFirstNode) {
    auto compiled = testing::compile("procedure p; begin end;");
    Interpreter& in = *compiled->interpreter;
    Node node;
    for (std::size_t i = 0; i < CompilerWork::kNodeStackSize; ++i) push_node(in, &node);
    try {
        push_node(in, &node);
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_TRUE(ends_with(error.message(), "\nNode stack overflow( In problem p)."));
    }
    in.work.nodes.clear();
    try {
        pop_node(in);
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_TRUE(ends_with(error.message(), "\nNode stack underflow( In problem p)."));
    }
}

// "x := x + x;" takes seven tracked blocks: the target, the two operands, the sum and its
// storage, the assignment, and the pair that joins it to the statement list. With the storage
// of x and the empty statement after the last ";", 571 of them make 3,999 blocks.
TEST(Limits, TrackedHeapOf3999Blocks) {
    auto fits = testing::compile(assignments("x: integer;", "x + x", 571));
    EXPECT_EQ(fits->error, "");
    EXPECT_EQ(fits->interpreter->heap.count(), 3999u);
    std::string message = testing::compile_error(assignments("x: integer;", "x + x", 572));
    EXPECT_TRUE(ends_with(message, "\nOut of heap pointer space.( In problem p).")) << message;
}

}  // namespace
}  // namespace qx::lang
