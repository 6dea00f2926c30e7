// Instantiating problems of a small course read through its index: the block is cleared, the
// result starts as "U", the algorithm's values land in the block, and the random draws follow
// the clock of the binding.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/errors.h"
#include "store/course_indexer.h"
#include "store/problem_store.h"
#include "store/routine_runner.h"

namespace qx::store {
namespace {

namespace fs = std::filesystem;
using lang::store_layout::kPart;
using lang::store_layout::kResult;
using lang::store_layout::kText1;
using lang::store_layout::kText2;
using lang::store_layout::kTextSize;
using lang::store_layout::kType;

constexpr const char* kCourse =
    "Tutorial\n"
    "1 2\n"
    "\n"
    "#problem 1\n"
    "procedure sums;\n"
    "var i, n: integer;\n"
    "begin\n"
    "  for i := 1 to 10 do n := n + i;\n"
    "  text1 ::= 'The sum is ' + st(n) + '.';\n"
    "  type := 'R'; part := 'a'; key := 1\n"
    "end;\n"
    "#grade 1 2\n"
    "procedure grade;\n"
    "begin result := 'T' end;\n"
    "#problem 2\n"
    "procedure draw;\n"
    "var r: real;\n"
    "begin\n"
    "  r := random;\n"
    "  str(r:0:5, text1);\n"
    "  key := 2\n"
    "end;\n"
    "#problem 3\n"
    "procedure broken;\n"
    "var a: array[1..2] of integer;\n"
    "begin\n"
    "  a[3] := 1;\n"
    "end;\n"
    "#grade 3\n"
    "procedure grade3;\n"
    "begin end;\n";

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("qx_instantiate_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        const IndexBuild build = build_course_index(kCourse);
        ASSERT_EQ(build.error, "");
        const std::vector<std::uint8_t> index = encode_index(build.records);
        std::ofstream(folder_ / "course.txt", std::ios::binary) << kCourse;
        std::ofstream(folder_ / "course.inx", std::ios::binary)
            .write(reinterpret_cast<const char*>(index.data()), static_cast<std::streamsize>(index.size()));
        problems_.index().load_index((folder_ / "course.inx").string());
        ASSERT_TRUE(problems_.open_problem_file((folder_ / "course.txt").string()));
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Reads problem `number` and instantiates it into the block; returns the fatal message or "".
    std::string instantiate(int number) {
        problems_.read_problem(number);
        try {
            instantiate_problem(interpreter_, *problems_.current_text(), *block_);
        } catch (const FatalError& error) {
            return error.message();
        }
        problems_.release_current_text();
        return "";
    }

    fs::path folder_;
    ProblemStore problems_;
    int64_t clock_ = 4242;
    lang::Interpreter interpreter_{[this] { return clock_; }};
    std::unique_ptr<lang::VariableStore> block_ = std::make_unique<lang::VariableStore>();
};

TEST_F(InstantiateTest, FillsAFreshBlockWithTheProblemsVariables) {
    block_->bytes.fill(0x55);  // what an earlier problem left
    ASSERT_EQ(instantiate(1), "");
    EXPECT_EQ(block_->text(kText1), "The sum is 55.");
    EXPECT_EQ(block_->text(kText2), "");
    EXPECT_EQ(block_->bytes[kType], 'R');
    EXPECT_EQ(block_->bytes[kPart], 'a');
    EXPECT_EQ(block_->bytes[kResult], 'U');
    EXPECT_EQ(block_->key(), 1);
    EXPECT_EQ(block_->bytes[kText1 + kTextSize - 1], 0);
    // Instantiating again starts from zero: declared variables do not carry over.
    ASSERT_EQ(instantiate(1), "");
    EXPECT_EQ(block_->text(kText1), "The sum is 55.");
}

TEST_F(InstantiateTest, DrawsFollowTheClockOfTheBinding) {
    ASSERT_EQ(instantiate(2), "");
    const std::string first(block_->text(kText1));
    ASSERT_EQ(instantiate(2), "");
    EXPECT_EQ(block_->text(kText1), first);
    clock_ += 1;
    ASSERT_EQ(instantiate(2), "");
    EXPECT_NE(block_->text(kText1), first);
    EXPECT_EQ(block_->key(), 2);
}

TEST_F(InstantiateTest, RunTimeErrorsNameTheAlgorithm) {
    EXPECT_EQ(instantiate(3), "Array index out of range in line 4 (In problem broken).");
}

}  // namespace
}  // namespace qx::store
