// Reading whole files within a bound, and replacing a file so that a failure at any step
// leaves the old file as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "failing_files.h"
#include "platform/file_system.h"
#include "scratch_folder.h"

namespace qx::platform {
namespace {

using Status = FileContents::Status;

std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// The names in the folder, in order.
std::vector<std::string> names_in(const testing::ScratchFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file(""))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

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
        EXPECT_EQ(names_in(folder), std::vector<std::string>{"tutorial.fil"});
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
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"tutorial.fil"});
}

// A link at the path, planted where a folder is handed in, is never written through: the file
// it points to and the link stay as they were, whether the link leads to a file or nowhere.
TEST(ReplaceFileTest, ALinkAtThePathIsRefused) {
    testing::ScratchFolder folder;
    namespace fs = std::filesystem;
    const std::string elsewhere = folder.write("gradebook.db", "the teacher's");
    const std::string link = folder.file("tutorial.fil");
    for (const std::string& target : {elsewhere, folder.file("nowhere")}) {
        SCOPED_TRACE(target);
        fs::remove(link);
        fs::create_symlink(target, link);
        EXPECT_EQ(check_replaceable(system_files(), link)->step, ReplaceFailure::Step::link);
        EXPECT_EQ(replace_file(system_files(), link, bytes_of("new"))->step, ReplaceFailure::Step::link);
        FileReplacement made_new(system_files(), link);
        EXPECT_EQ(made_new.failure()->step, ReplaceFailure::Step::link);
        EXPECT_EQ(fs::read_symlink(link), target);
    }
    EXPECT_EQ(testing::ScratchFolder::read(elsewhere), "the teacher's");
    EXPECT_FALSE(fs::exists(folder.file("nowhere")));
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"gradebook.db", "tutorial.fil"}));
}

// Files that create a link at the first names a writer creates, just before it creates them, as
// someone racing it would: the temporary is created exclusively and not through a link, so the
// link is never followed; another name is drawn and the replacement goes on.
class PlantingFiles : public FileSystem {
public:
    explicit PlantingFiles(std::string target) : target_(std::move(target)) {}
    int open(const std::string& path, int flags, int mode) override {
        if ((flags & O_CREAT) != 0 && planted_.size() < 2 && planted_.insert(path).second) {
            std::filesystem::create_symlink(target_, path);
        }
        return FileSystem::open(path, flags, mode);
    }
    std::set<std::string> planted_;

private:
    std::string target_;
};

TEST(ReplaceFileTest, ALinkPlantedAtTheTemporaryIsNeverFollowed) {
    testing::ScratchFolder folder;
    const std::string elsewhere = folder.write("gradebook.db", "the teacher's");
    const std::string path = folder.write("tutorial.fil", "old");
    PlantingFiles files(elsewhere);
    EXPECT_FALSE(replace_file(files, path, bytes_of("new")));
    EXPECT_EQ(testing::ScratchFolder::read(path), "new");
    EXPECT_EQ(testing::ScratchFolder::read(elsewhere), "the teacher's");
    EXPECT_EQ(files.planted_.size(), 2u);
    for (const std::string& planted : files.planted_) EXPECT_TRUE(std::filesystem::is_symlink(planted));
}

// Leftovers of stopped replacements are known by their names alone and removed by the next
// replacement of their file; names that only look alike are left alone.
TEST(ReplaceFileTest, LeftoversOfStoppedWritersAreRemoved) {
    testing::ScratchFolder folder;
    const std::string path = folder.write("tutorial.fil", "old");
    for (const char* name : {"tutorial.fil.new-0123456789ab", "tutorial.fil.new-00000000000F", "tutorial.fil.new",
                             "tutorial.fil.new-0123", "other.fil.new-0123456789ab"}) {
        folder.write(name, "left");
    }
    EXPECT_FALSE(replace_file(system_files(), path, bytes_of("new")));
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"other.fil.new-0123456789ab", "tutorial.fil",
                                                          "tutorial.fil.new", "tutorial.fil.new-0123"}));
    EXPECT_TRUE(is_leftover_of(std::filesystem::path(temporary_name_for(path)).filename(), "tutorial.fil"));
    EXPECT_TRUE(is_leftover("class7b.new-abcdef012345"));
    EXPECT_FALSE(is_leftover(".new-abcdef012345"));
}

// A file made new is put in place only where nothing stands, and never over what came there.
TEST(ReplaceFileTest, AFileMadeNewNeverWritesOverOne) {
    testing::ScratchFolder folder;
    const std::string path = folder.file("ada.fil");
    FileReplacement first(system_files(), path);
    FileReplacement second(system_files(), path);
    EXPECT_FALSE(first.write(bytes_of("first")));
    EXPECT_FALSE(second.write(bytes_of("second")));
    EXPECT_FALSE(first.commit_new());
    EXPECT_EQ(second.commit_new()->step, ReplaceFailure::Step::exists);
    EXPECT_EQ(testing::ScratchFolder::read(path), "first");
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"ada.fil"});
}

// Writers take turns: while one holds the lock the others wait and are then refused; a
// replacement under the lock keeps it on the new file, so a newcomer still finds it held.
TEST(FileLockTest, AHeldLockFollowsTheFileThroughItsReplacements) {
    testing::ScratchFolder folder;
    const std::string path = folder.write("tutorial.fil", "old");
    FileLock sitting;
    ASSERT_EQ(sitting.acquire(system_files(), path, 0), LockOutcome::locked);
    FileLock other;
    EXPECT_EQ(other.acquire(system_files(), path, 30), LockOutcome::in_use);
    for (const char* save : {"first save", "second save"}) {
        EXPECT_FALSE(replace_file(system_files(), path, bytes_of(save), &sitting));
        EXPECT_EQ(other.acquire(system_files(), path, 0), LockOutcome::in_use);
    }
    EXPECT_EQ(testing::ScratchFolder::read(path), "second save");
    sitting.release();
    EXPECT_EQ(other.acquire(system_files(), path, 0), LockOutcome::locked);

    std::filesystem::create_symlink(path, folder.file("link.fil"));
    std::filesystem::create_directory(folder.file("folder"));
    const struct {
        const char* name;
        LockOutcome outcome;
    } refused[] = {{"link.fil", LockOutcome::link}, {"folder", LockOutcome::not_a_file}, {"none", LockOutcome::missing}};
    for (const auto& c : refused) EXPECT_EQ(FileLock().acquire(system_files(), folder.file(c.name), 0), c.outcome) << c.name;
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
