// Building a tutorial's records from a course, grading routines and EJECT in both contexts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/errors.h"
#include "store/course_indexer.h"
#include "store/problem_runner.h"

namespace qx::store {
namespace {

namespace fs = std::filesystem;
namespace layout = lang::store_layout;

class ProblemRunnerTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("qx_runner_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                   std::to_string(::getpid()));
        fs::create_directories(folder_);
        course_path_ = (folder_ / "course.txt").string();
        fs::copy_file(std::string(QX_SOURCE_DIR) + "/tests/store/fixtures/builder.txt", course_path_,
                      fs::copy_options::overwrite_existing);
        std::ifstream in(course_path_, std::ios::binary);
        const std::string course((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<std::uint8_t> index = encode_index(build_course_index(course).records);
        const std::string index_path = (folder_ / "course.inx").string();
        std::ofstream(index_path, std::ios::binary).write(reinterpret_cast<const char*>(index.data()),
                                                          static_cast<std::streamsize>(index.size()));
        problems_.index().load_index(index_path);
    }
    void TearDown() override { fs::remove_all(folder_); }

    StateFile fresh_state(const std::string& selection) {
        StateFile state((folder_ / "tutorial.fil").string());
        StateHeader header;
        header.set_text(header_field::kSelection, kHeaderSize - header_field::kSelection,
                        selection);
        state.create(header);
        return state;
    }

    fs::path folder_;
    std::string course_path_;
    ProblemStore problems_;
    lang::Interpreter interpreter_{[] { return std::int64_t{1000}; }};
};

TEST_F(ProblemRunnerTest, BuildsEveryProblemAndTheEjectedParts) {
    std::vector<int> progress;
    ProblemRunner runner(problems_, interpreter_, [&progress](int total) { progress.push_back(total); });
    StateFile state = fresh_state("1 (2) 3");
    runner.build_tutorial(course_path_, state);
    EXPECT_EQ(progress, (std::vector<int>{3, 3, 3}));

    StateFile reread(state.path());
    reread.count_records();
    const StateHeader& header = reread.header();
    ASSERT_EQ(reread.record_count(), 5);
    EXPECT_EQ(header.count(), 4);
    EXPECT_EQ(header.result(), -1);
    EXPECT_EQ(header.text(header_field::kSelection, 255), "1 (2) 3");
    const std::vector<std::tuple<int, std::uint8_t, int, const char*>> expected = {
        {1, 0, 0, "one"}, {2, 'A', kNeverGraded, "first part"}, {2, 'B', 0, "second part"}, {3, 0, 0, ""}};
    for (int k = 1; k <= 4; ++k) {
        const auto& [key, part, score, text] = expected[static_cast<std::size_t>(k - 1)];
        SCOPED_TRACE(k);
        EXPECT_EQ(header.key(k), key);
        EXPECT_EQ(header.part(k), part);
        EXPECT_EQ(header.score(k), score);
        EXPECT_EQ(header.tries(k), 0);
        reread.set_current_problem(k);
        lang::VariableStore block;
        reread.load_problem(block);
        EXPECT_EQ(block.text(layout::kText1), text);
        EXPECT_EQ(block.bytes[layout::kResult], 'U');
    }
}

TEST_F(ProblemRunnerTest, EmptyAndOverlongSelections) {
    ProblemRunner runner(problems_, interpreter_);
    StateFile empty = fresh_state("");
    runner.build_tutorial(course_path_, empty);
    StateFile reread(empty.path());
    reread.count_records();
    EXPECT_EQ(reread.record_count(), 1);
    EXPECT_EQ(reread.header().count(), 0);

    StateFile too_long = fresh_state(std::string(256, '1'));
    try {
        runner.build_tutorial(course_path_, too_long);
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), "Test specification is too long.");
    }
    try {
        runner.build_tutorial((folder_ / "none.txt").string(), too_long);
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), "The problem file: " + (folder_ / "none.txt").string() + ", could not be found.");
    }
}

// The new file is written only when the whole tutorial is built: a build that fails leaves the
// file prepared before it byte for byte.
TEST_F(ProblemRunnerTest, AFailedBuildKeepsThePreviousFile) {
    ProblemRunner runner(problems_, interpreter_);
    StateFile state = fresh_state("1 3");
    runner.build_tutorial(course_path_, state);
    const auto contents = [&] {
        std::ifstream in(state.path(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string prepared = contents();
    const std::pair<std::string, std::string> failures[] = {
        {"1 99", "Problem 99 could not be found in the index."},
        {std::string(256, '1'), "Test specification is too long."},
    };
    for (const auto& [selection, message] : failures) {
        StateFile next(state.path());
        next.header().set_text(header_field::kSelection, kHeaderSize - header_field::kSelection, selection);
        try {
            runner.build_tutorial(course_path_, next);
            ADD_FAILURE() << selection;
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), message);
        }
        EXPECT_EQ(contents(), prepared);
    }
    for (const auto& entry : fs::directory_iterator(fs::path(state.path()).parent_path())) {
        EXPECT_FALSE(platform::is_leftover(entry.path().filename().string())) << entry.path();
    }
}

TEST_F(ProblemRunnerTest, GradingSeesOnlyTheAnswerBelowTheLine) {
    ProblemRunner runner(problems_, interpreter_);
    lang::VariableStore block;
    block.set_key(1);
    const std::string work_and_answer = std::string("x+1") + '\x80' + "2";
    block.set_text(layout::kResponse, work_and_answer);
    runner.run_grading_routine(block, course_path_);
    EXPECT_EQ(block.bytes[layout::kResult], 'T');
    EXPECT_EQ(block.text(layout::kMessage), "2");
    EXPECT_EQ(block.text(layout::kResponse), work_and_answer);

    block.set_text(layout::kResponse, "3");  // a choice answer has no line: passed whole
    runner.run_grading_routine(block, course_path_);
    EXPECT_EQ(block.bytes[layout::kResult], 'F');
    EXPECT_EQ(block.text(layout::kMessage), "3");
}

TEST_F(ProblemRunnerTest, GradingErrors) {
    ProblemRunner runner(problems_, interpreter_);
    const auto message_of = [&](int key, const std::string& path) {
        lang::VariableStore block;
        block.set_key(static_cast<std::int16_t>(key));
        try {
            runner.run_grading_routine(block, path);
        } catch (const FatalError& error) {
            return error.message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message_of(3, course_path_), "EJECT is not possible in a grading routine.\nIn grading routine 3 of course.txt.");
    EXPECT_EQ(message_of(9, course_path_), "Grading routine 9 could not be found in the index.");
    EXPECT_EQ(message_of(1, "gone.txt"), "The file: gone.txt, is not in this directory or is unreadable.");
}

// Errors in a course's algorithms name the course file's line and the problem; once the course
// has changed behind its index, the stale index is named instead of a misread text.
TEST_F(ProblemRunnerTest, AlgorithmErrorsNameTheCourseLineAndTheProblem) {
    const std::string course =
        "Broken\n4\n\n#problem 4\nprocedure four;\nvar i: integer;\nbegin\n  i := 0;\n  key := 4;\n"
        "  type := 'R';\n  i := 1 div i\nend;\n#grade 4\nprocedure grade_four;\nbegin\n"
        "  while true do result := 'F'\nend;\n";
    const auto write_course = [&](const std::string& text, bool index) {
        std::ofstream(course_path_, std::ios::binary) << text;
        if (!index) return;
        const std::vector<std::uint8_t> bytes = encode_index(build_course_index(text).records);
        std::ofstream((folder_ / "course.inx").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        problems_.index().free_index();
        problems_.index().load_index((folder_ / "course.inx").string());
    };
    const auto build_error = [&] {
        ProblemRunner runner(problems_, interpreter_);
        StateFile state = fresh_state("4");
        try {
            runner.build_tutorial(course_path_, state);
        } catch (const FatalError& error) {
            return error.message();
        }
        return std::string("no error");
    };
    write_course(course, true);
    EXPECT_EQ(build_error(), "Division by zero (div) in line 12. (In problem four).\nIn problem 4 of course.txt.");

    ProblemRunner runner(problems_, interpreter_);
    lang::VariableStore block;
    block.set_key(4);
    try {
        runner.run_grading_routine(block, course_path_);
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), "The loop in line 16 ran past the step budget of ten million passes. "
                                   "(In problem grade_four).\nIn grading routine 4 of course.txt.");
    }

    // Texts moved by lines added above them, and a problem added after the index was made.
    const std::string stale = "The index course.inx does not match course.txt: the course was changed after it "
                              "was indexed. Run qxtool index course.txt.";
    write_course("Two lines\nadded\n" + course, false);
    EXPECT_EQ(build_error(), stale);
    write_course(course + "#problem 5\nprocedure five;\nbegin\nend;\n#grade 5\nprocedure g;\nbegin\nend;\n", false);
    StateFile state = fresh_state("5");
    try {
        ProblemRunner(problems_, interpreter_).build_tutorial(course_path_, state);
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), stale);
    }
}

}  // namespace
}  // namespace qx::store
