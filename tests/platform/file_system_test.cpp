// Reading whole files within a bound, and replacing a file so that a failure at any step
// leaves the old file as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "failing_files.h"
#include "platform/file_system.h"
#include "scratch_folder.h"

namespace qx::platform {
namespace {

using Status = FileContents::Status;

std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ReadWholeFileTest, ReadsOnlyRegularFilesWithinTheBound) {
    testing::ScratchFolder folder;
    folder.write("ten", "0123456789");
    std::filesystem::create_directory(folder.file("folder"));
    const struct {
        const char* name;
        std::size_t bound;
        Status status;
    } cases[] = {
        {"ten", 10, Status::read},         {"ten", 9, Status::too_large},
        {"missing", 10, Status::cannot_open}, {"folder", 10, Status::not_a_file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileContents contents = read_whole_file(system_files(), folder.file(c.name), c.bound);
        EXPECT_EQ(contents.status, c.status);
        EXPECT_EQ(contents.bytes, c.status == Status::read ? bytes_of("0123456789") : std::vector<std::uint8_t>{});
    }
}

// Each step of a replacement fails in turn; every time the old file stays byte for byte, or,
// when only the folder's flush failed, the new one is complete; no temporary is left behind.
TEST(ReplaceFileTest, AFailureAtAnyStepKeepsTheOldFile) {
    testing::ScratchFolder folder;
    const std::string path = folder.write("tutorial.fil", "old contents");
    const std::vector<std::uint8_t> replacement(5000, 'n');
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        testing::FailingFiles files(step);
        const std::optional<ReplaceFailure> failure = replace_file(files, path, replacement);
        EXPECT_FALSE(std::filesystem::exists(replacement_path(path)));
        if (!files.failed()) {
            EXPECT_FALSE(failure);
            EXPECT_EQ(bytes_of(testing::ScratchFolder::read(path)), replacement);
            EXPECT_GT(step, 4);  // create, write, flush, close, rename and more were tried
            break;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->error, ENOSPC);
        if (files.renamed_before_failure()) {
            EXPECT_EQ(bytes_of(testing::ScratchFolder::read(path)), replacement);
        } else {
            EXPECT_EQ(testing::ScratchFolder::read(path), "old contents");
        }
        folder.write("tutorial.fil", "old contents");
    }
}

TEST(ReplaceFileTest, WhatIsNotAFileIsNeverReplaced) {
    testing::ScratchFolder folder;
    const std::string path = folder.file("tutorial.fil");
    std::filesystem::create_directory(path);
    EXPECT_TRUE(check_replaceable(system_files(), path));
    EXPECT_TRUE(replace_file(system_files(), path, bytes_of("x")));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(check_replaceable(system_files(), folder.file("new.fil")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.fil.new")));
}

// A link keeps pointing where it did, and the file it points to is replaced.
TEST(ReplaceFileTest, ALinkKeepsItsPlace) {
    testing::ScratchFolder folder;
    namespace fs = std::filesystem;
    fs::create_directory(folder.file("disk"));
    const std::string target = folder.write("disk/tutorial.fil", "old");
    const std::string link = folder.file("tutorial.fil");
    fs::create_symlink(target, link);
    EXPECT_FALSE(check_replaceable(system_files(), link));
    EXPECT_FALSE(replace_file(system_files(), link, bytes_of("new")));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testing::ScratchFolder::read(target), "new");
    EXPECT_FALSE(fs::exists(folder.file("tutorial.fil.new")));
}

// The new file keeps the permissions of the old one; one its owner may not write is refused
// (the superuser may write every file, as opening it for writing would let him).
TEST(ReplaceFileTest, KeepsThePermissionsOfTheOldFile) {
    testing::ScratchFolder folder;
    const std::string path = folder.write("tutorial.fil", "old");
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(replace_file(system_files(), path, bytes_of("new")));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(path, fs::perms::owner_read);
    const bool refused = replace_file(system_files(), path, bytes_of("newer")).has_value();
    EXPECT_EQ(refused, ::geteuid() != 0);
    EXPECT_EQ(testing::ScratchFolder::read(path), refused ? "new" : "newer");
}

}  // namespace
}  // namespace qx::platform
