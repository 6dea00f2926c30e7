// Packing problems into records and moving the header and records of the state file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/errors.h"
#include "platform/failing_files.h"
#include "platform/little_endian.h"
#include "store/state_file.h"

namespace qx::store {
namespace {

namespace layout = lang::store_layout;

std::vector<int> slot_offsets(const ProblemRecord& record) {
    std::vector<int> offsets;
    for (int slot = 0; slot < 22; ++slot) offsets.push_back(read_u16(record, 2 * slot));
    return offsets;
}

TEST(ProblemRecord, EmptyTextsTakeOneByteEachInBlockOrder) {
    lang::VariableStore block;
    ProblemRecord record{};
    pack_problem(block, record);
    EXPECT_EQ(slot_offsets(record), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                                      16, 17, 18, 19, 20, 21, 14, 15}));
}

TEST(ProblemRecord, RoundTripKeepsEveryField) {
    lang::VariableStore block;
    for (std::size_t text = 0; text < layout::kTextCount; ++text) {
        block.set_text(text * layout::kTextSize, std::string(text * 7 % 50, static_cast<char>('a' + text)));
    }
    block.bytes[layout::kPart] = 'B';
    block.bytes[layout::kResult] = 'U';
    block.bytes[layout::kType] = 'R';
    block.set_key(-1234);
    ProblemRecord record{};
    pack_problem(block, record);
    lang::VariableStore back;
    unpack_problem(record, back);
    EXPECT_EQ(back.bytes, block.bytes);
}

TEST(ProblemRecord, TooLongAtEachLimit) {
    const auto packs = [](std::size_t first_five, std::size_t text6, std::size_t later) {
        lang::VariableStore block;
        for (std::size_t text = 0; text < 5; ++text) {
            block.set_text(text * layout::kTextSize, std::string(first_five, 'x'));
        }
        block.set_text(layout::kText6, std::string(text6, 'y'));
        block.set_text(layout::kOldResponse, std::string(later, 'z'));
        ProblemRecord record{};
        try {
            pack_problem(block, record);
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), "Problem too long!");
            return false;
        }
        return true;
    };
    EXPECT_FALSE(packs(999, 0, 0));  // text6 would start at 5,000
    EXPECT_TRUE(packs(998, 0, 0));   // text6 starts at 4,995
    // With 4,995 + 1 (text6) + 15 empty texts, old_response starts at 5,011: 987 characters end
    // at 5,011 + 987 + 1 = 5,999, one more is refused.
    EXPECT_TRUE(packs(998, 0, 987));
    EXPECT_FALSE(packs(998, 0, 988));
}

TEST(ProblemRecord, HostileOffsetsStayInsideTheRecord) {
    ProblemRecord record{};
    record.fill('q');  // no terminator anywhere
    for (int slot = 0; slot < 22; ++slot) write_u16(record, 2 * slot, 0xFFFF);
    write_u16(record, 0, 5990);
    lang::VariableStore block;
    unpack_problem(record, block);
    EXPECT_EQ(block.text(layout::kText1), std::string(10, 'q'));
    EXPECT_EQ(block.text(layout::kText2), "");
}

class StateFileTest : public testing::Test {
protected:
    void SetUp() override {
        path_ = (std::filesystem::temp_directory_path() /
                 ("qx_state_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(::getpid())))
                    .string();
    }
    void TearDown() override { std::filesystem::remove(path_); }
    std::string path_;
};

TEST_F(StateFileTest, HeaderAndRecordsSurviveTheFile) {
    StateFile file(path_);
    StateHeader header;
    header.set_text(header_field::kTutorial, 80, "Linear equations");
    header.set_key(2, 7);
    header.set_rotation(35, 4);  // kept in memory only
    file.create(header);
    EXPECT_EQ(std::filesystem::file_size(path_), kRecordSize);
    file.count_records();
    EXPECT_EQ(file.record_count(), 1);

    lang::VariableStore first, second;
    first.set_text(layout::kText1, "first");
    second.set_text(layout::kAnswer, "x^2");
    ProblemRecord record{};
    pack_problem(first, record);
    file.append_record(record);
    pack_problem(second, record);
    file.append_record(record);

    StateFile reread(path_);
    reread.count_records();
    EXPECT_EQ(reread.record_count(), 3);
    EXPECT_EQ(reread.header().text(header_field::kTutorial, 80), "Linear equations");
    EXPECT_EQ(reread.header().key(2), 7);
    reread.set_current_problem(2);
    lang::VariableStore loaded;
    reread.load_problem(loaded);
    EXPECT_EQ(loaded.text(layout::kAnswer), "x^2");
    loaded.set_text(layout::kResponse, "x^2");
    reread.save_problem(loaded);
    reread.write_header(std::int16_t{42});
    StateFile third(path_);
    third.read_header();
    EXPECT_EQ(third.header().minutes(), 42);
    third.set_current_problem(2);
    third.load_problem(loaded);
    EXPECT_EQ(loaded.text(layout::kResponse), "x^2");
}

TEST_F(StateFileTest, MissingFileIsFatal) {
    StateFile file(path_);
    try {
        file.read_header();
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), "Error opening the tutorial file.\n");
    }
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string fatal_message(const std::function<void()>& action) {
    try {
        action();
    } catch (const FatalError& error) {
        return error.message();
    }
    return "no error";
}

// A tutorial of two problems, the second answered.
void write_two_problems(StateFile& file) {
    StateHeader header;
    header.set_count(2);
    file.create(header);
    ProblemRecord record{};
    lang::VariableStore block;
    pack_problem(block, record);
    file.append_record(record);
    file.append_record(record);
}

// A file cut short, grown past what a header can count, or replaced by something else is
// refused by every reader with the same message, and left as it is.
TEST_F(StateFileTest, DamagedFilesAreRefusedAndKept) {
    const std::string damaged = "The tutorial file " + path_ + " is damaged.";
    const struct {
        const char* what;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"cut inside a record", [](const std::string& path) { std::filesystem::resize_file(path, 3 * kRecordSize - 1); }},
        {"cut after a record", [](const std::string& path) { std::filesystem::resize_file(path, 2 * kRecordSize); }},
        {"empty", [](const std::string& path) { std::filesystem::resize_file(path, 0); }},
        {"grown", [](const std::string& path) { std::filesystem::resize_file(path, kMaxStateFileSize + kRecordSize); }},
        {"a folder", [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path_);
        StateFile file(path_);
        write_two_problems(file);
        c.damage(path_);
        const std::string before = std::filesystem::is_directory(path_) ? "" : file_bytes(path_);
        lang::VariableStore block;
        file.set_current_problem(1);
        EXPECT_EQ(fatal_message([&] { file.count_records(); }), damaged);
        EXPECT_EQ(fatal_message([&] { file.load_problem(block); }), damaged);
        EXPECT_EQ(fatal_message([&] { file.save_problem(block); }), damaged);
        EXPECT_EQ(fatal_message([&] { file.write_header(); }), damaged);
        if (!before.empty()) {
            EXPECT_EQ(file_bytes(path_), before);
        }
    }
    std::filesystem::remove_all(path_);
}

// A disk that fails while the file is read: fatal with the system's reason.
TEST_F(StateFileTest, AFailedReadIsFatal) {
    struct FailingReads : platform::FileSystem {
        long read(int, void*, std::size_t) override {
            errno = EIO;
            return -1;
        }
    } files;
    StateFile file(path_);
    write_two_problems(file);
    StateFile failing(path_, files);
    EXPECT_EQ(fatal_message([&] { failing.count_records(); }), "Error reading the tutorial file: Input/output error.");
}

// A full disk at each step of a save in turn: the save is fatal with the system's reason, and
// the file keeps the last save byte for byte.
TEST_F(StateFileTest, AFailedSaveIsFatalAndKeepsTheLastSave) {
    StateFile file(path_);
    write_two_problems(file);
    const std::string before = file_bytes(path_);
    lang::VariableStore block;
    block.set_text(layout::kResponse, "answer");
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        platform::testing::FailingFiles files(step);
        StateFile failing(path_, files);
        failing.count_records();
        failing.header().set_tries(2, 1);
        failing.set_current_problem(2);
        const std::string message = fatal_message([&] { failing.save_problem(block); });
        if (!files.failed()) break;
        if (files.renamed_before_failure()) {
            EXPECT_NE(file_bytes(path_), before);
        } else {
            EXPECT_EQ(file_bytes(path_), before);
        }
        EXPECT_EQ(message, "Error saving the tutorial file: No space left on device.\nThe work saved before is kept.");
        std::ofstream(path_, std::ios::binary) << before;
    }
    StateFile saved(path_);
    saved.count_records();
    saved.set_current_problem(2);
    saved.load_problem(block);
    EXPECT_EQ(saved.header().tries(2), 1);
    EXPECT_EQ(block.text(layout::kResponse), "answer");
}

}  // namespace
}  // namespace qx::store
