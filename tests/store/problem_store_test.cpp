// Loading the index, finding problems by number and reading their texts.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/errors.h"
#include "store/course_indexer.h"
#include "store/problem_store.h"

namespace qx::store {
namespace {

namespace fs = std::filesystem;

class ProblemStoreTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("qx_store_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string write_index(const std::string& name, const std::vector<IndexRecord>& records) {
        const std::vector<std::uint8_t> bytes = encode_index(records);
        return write(name, std::string(bytes.begin(), bytes.end()));
    }

    fs::path folder_;
};

TEST_F(ProblemStoreTest, FindsEveryNumberAndMissesOthers) {
    std::vector<IndexRecord> records;
    for (int number : {-40, -3, 0, 1, 2, 7, 30, 500, 32767}) {
        records.push_back({static_cast<std::uint32_t>(number + 100), 1, 0, 0, static_cast<std::int16_t>(number)});
    }
    ProblemIndex index;
    index.load_index(write_index("a.inx", records));
    ASSERT_EQ(index.record_count(), records.size());
    for (const IndexRecord& record : records) {
        const std::optional<IndexRecord> found = index.find(record.number);
        ASSERT_TRUE(found) << record.number;
        EXPECT_EQ(*found, record);
    }
    for (int missing : {-41, -2, 3, 31, 32766, -32768}) EXPECT_FALSE(index.find(missing)) << missing;
}

TEST_F(ProblemStoreTest, IndexLoadsOnce) {
    const std::string path = write_index("b.inx", {{5, 6, 7, 8, 9}});
    ProblemIndex index;
    index.load_index(path);
    EXPECT_EQ(index.record_count(), 1u);
    fs::remove(path);
    index.load_index(path);  // already loaded: the file is not looked at again
    EXPECT_EQ(index.find(9)->text_length, 6);
}

// An index cut short, with a stray byte, or out of order (another file in its place) is refused.
TEST_F(ProblemStoreTest, DamagedIndexIsFatal) {
    const std::string whole = write_index("whole.inx", {{5, 6, 7, 8, 1}, {9, 6, 7, 8, 2}});
    const std::string bytes = [&] {
        std::ifstream in(whole, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    const std::string damaged[] = {bytes.substr(0, 20), bytes + "x", bytes.substr(14) + bytes.substr(0, 14),
                                   bytes.substr(0, 14) + bytes.substr(0, 14)};
    for (const std::string& contents : damaged) {
        const std::string path = write("damaged.inx", contents);
        ProblemIndex index;
        try {
            index.load_index(path);
            ADD_FAILURE() << contents.size();
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), "The index file: " + path + ", is damaged.");
        }
        EXPECT_EQ(index.record_count(), 0u);
    }
}

TEST_F(ProblemStoreTest, MissingIndexIsFatal) {
    ProblemIndex index;
    try {
        index.load_index("nowhere.inx");
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), "The index file: nowhere.inx, could not be found.");
    }
}

TEST_F(ProblemStoreTest, ReadsTextsWithTheEndByte) {
    const std::string course = "head\nbegin end;\nrest";
    ProblemStore store;
    store.index().load_index(write_index("c.inx", {{5, 10, 0, 0, 1}, {3, 0, 0, 0, 2}, {17, 90, 0, 0, 3}}));
    ASSERT_TRUE(store.open_problem_file(write("c.txt", course)));

    EXPECT_EQ(store.read_problem(1), 0);
    EXPECT_EQ(std::string(store.current_text()->begin(), store.current_text()->end()),
              std::string("begin end;") + kEndOfText);
    store.read_problem(2);
    EXPECT_EQ(*store.current_text(), AlgorithmText{kEndOfText});

    const auto message_of = [&store](int number) {
        try {
            store.read_problem(number);
        } catch (const FatalError& error) {
            return error.message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message_of(3), "There was an error reading problem 3.");
    EXPECT_FALSE(store.current_text());
    EXPECT_EQ(message_of(4), "Problem 4 could not be found in the index.");
}

}  // namespace
}  // namespace qx::store
