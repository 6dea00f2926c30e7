// The routine runner: EJECT's policies, the cut at the answer line, the course lines that
// compiled texts count from, and a result read as a grade.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/builtin_table.h"
#include "platform/errors.h"
#include "store/routine_runner.h"

namespace qx::store {
namespace {

namespace layout = lang::store_layout;

std::string algorithm(const std::string& body) {
    return "procedure p;\nvar i: integer;\nbegin\n" + body + "\nend;\n";
}

class RoutineRunnerTest : public ::testing::Test {
protected:
    // Compiles `body` from `first_line` and runs it once with `eject`; the fatal message or "".
    std::string run(const std::string& body, const EjectPolicy& eject = {}, std::uint16_t first_line = 1) {
        std::string text = algorithm(body);
        try {
            CompiledRoutine routine(interpreter_, *block_, text, first_line);
            routine.run(eject);
        } catch (const FatalError& error) {
            return error.message();
        }
        return "";
    }

    lang::Interpreter interpreter_{[] { return std::int64_t{777}; }};
    std::unique_ptr<lang::VariableStore> block_ = std::make_unique<lang::VariableStore>();
};

TEST_F(RoutineRunnerTest, EjectFollowsThePolicyOnlyWhileTheRoutineRuns) {
    EXPECT_EQ(run("eject", EjectPolicy::refused()), kEjectRefused);

    std::vector<std::string> parts;
    const EjectPolicy write_part = EjectPolicy::calling([&] { parts.emplace_back(block_->text(layout::kText1)); });
    EXPECT_EQ(run("text1 := 'a'; eject; text1 := 'b'; eject; text1 := 'c'", write_part), "");
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(block_->text(layout::kText1), "c");

    // Without a policy the table's own entry serves EJECT; a policy's handler leaves it as it
    // was, after an error too.
    EXPECT_EQ(run("eject"), "The built-in eject is not available yet.");
    int own_ejects = 0;
    interpreter_.builtins.set(lang::BuiltinTable::kEjectCode, [&](lang::Interpreter&, lang::Node&) { ++own_ejects; });
    EXPECT_EQ(run("eject", EjectPolicy::refused()), kEjectRefused);
    EXPECT_EQ(run("eject", write_part), "");
    EXPECT_EQ(run("eject"), "");
    EXPECT_EQ(own_ejects, 1);
}

TEST_F(RoutineRunnerTest, GradingSeesTheAnswerBelowTheLineAndTheWholeResponseComesBack) {
    const std::string whole = std::string("x+1") + '\x80' + "y=2";
    std::string text = algorithm("message := response; if response = 'y=2' then result := ':' else result := '0'");
    CompiledRoutine routine(interpreter_, *block_, text);
    block_->set_text(layout::kResponse, whole);
    EXPECT_EQ(routine.grade(), 'T');
    EXPECT_EQ(block_->bytes[layout::kResult], ':');
    EXPECT_EQ(block_->text(layout::kMessage), "y=2");
    EXPECT_EQ(block_->text(layout::kResponse), whole);
    // Compiled once, graded again: a response without a line is the answer as it stands.
    block_->set_text(layout::kResponse, "x+1");
    EXPECT_EQ(routine.grade(), 'F');
    EXPECT_EQ(block_->text(layout::kMessage), "x+1");

    std::string ejecting = algorithm("message := response; eject");
    CompiledRoutine refused(interpreter_, *block_, ejecting);
    block_->set_text(layout::kResponse, whole);
    try {
        refused.grade();
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), kEjectRefused);
    }
    EXPECT_EQ(block_->text(layout::kMessage), "y=2");
    EXPECT_EQ(block_->text(layout::kResponse), whole);
}

// A text's lines count from the course line it starts at; whatever happens, the next text
// counts from line 1 again, and a failed compile leaves no program.
TEST_F(RoutineRunnerTest, LinesCountFromTheCourseLineOfTheText) {
    // A run-time error names the line where its statement ends: "end;", the text's fifth.
    EXPECT_EQ(run("i := 0; i := 1 div i", {}, 40), "Division by zero (div) in line 44. (In problem p).");
    EXPECT_EQ(interpreter_.first_line, 1);
    const std::string broken = algorithm("i := ;");
    const std::optional<std::string> from_40 = compile_message(interpreter_, broken, 40);
    ASSERT_TRUE(from_40);
    EXPECT_EQ(from_40->substr(0, 3), "43 ") << *from_40;
    EXPECT_EQ(interpreter_.first_line, 1);
    EXPECT_EQ(interpreter_.program, nullptr);
    const std::optional<std::string> from_1 = compile_message(interpreter_, broken);
    ASSERT_TRUE(from_1);
    EXPECT_EQ(from_1->substr(0, 2), "4 ") << *from_1;
    EXPECT_EQ(compile_message(interpreter_, algorithm("i := 1")), std::nullopt);
    EXPECT_EQ(interpreter_.program, nullptr);
}

TEST(RoutineResult, ZeroAndColonAreReadAsFalseAndTrue) {
    const std::pair<char, char> cases[] = {{'0', 'F'}, {':', 'T'}, {'T', 'T'}, {'F', 'F'}, {'U', 'U'}, {'5', '5'}};
    for (const auto& [result, grade] : cases) EXPECT_EQ(map_result(result), grade) << result;
}

}  // namespace
}  // namespace qx::store
