// The file operations that every reader and writer of the system's files goes through, and the
// one way a file is written: replaced whole through a temporary of its own beside it. The
// system's own instance calls the operating system; a test puts one of its own in their place
// to make any single step fail, as a full disk or a failing diskette would.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_lock.h"

namespace qx::platform {

// Each operation returns what its POSIX namesake returns and leaves errno set on failure.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const std::string& path, int flags, int mode);
    virtual long read(int fd, void* bytes, std::size_t size);
    virtual long write(int fd, const void* bytes, std::size_t size);
    virtual int fsync(int fd);
    virtual int fstat(int fd, struct stat& status);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
    // Makes `to` a second name of the file `from`; fails with EEXIST when `to` is taken.
    virtual int link(const std::string& from, const std::string& to);
    // Takes the advisory lock of the open file without waiting (EWOULDBLOCK when it is held).
    virtual int lock(int fd);
};

// The operating system's files; it holds no state. A program that uses them has a file-size
// limit reported as a failed write (EFBIG, "File too large") from then on, instead of being
// stopped by SIGXFSZ without a word at the write past the limit.
FileSystem& system_files();

// A whole file read into memory, or why it could not be.
struct FileContents {
    enum class Status { read, cannot_open, not_a_file, too_large, read_failed };
    Status status = Status::read;
    int error = 0;  // errno of a failed step
    std::vector<std::uint8_t> bytes;
};

// Reads the regular file at `path` if it holds at most `max_size` bytes; nothing larger is read.
FileContents read_whole_file(FileSystem& files, const std::string& path, std::size_t max_size);

// A failed step of replacing a file: refusing what stands at its path, creating the temporary
// beside it, or writing, flushing, closing and renaming it over the old one; `error` is the
// errno.
struct ReplaceFailure {
    enum class Step {
        create,
        write,
        link,    // the path is a symbolic link: no writer writes through one it did not make
        in_use,  // another writer held the file's lock all the time it was waited for
        exists,  // a file made new found one standing at its path
    };
    Step step;
    int error;
};

// The failure in words, for a message: the system's text for the error, or what was refused.
std::string replace_failure_text(const ReplaceFailure& failure);

// Whether `name` is a temporary that a replacement of the file named `target_name` (in the
// same folder) makes: "tutorial.fil.new-" and twelve hexadecimal digits. One left by a writer
// that was stopped is never taken for the file; the next replacement removes it.
bool is_leftover_of(const std::string& name, const std::string& target_name);
// Whether `name` is such a temporary of any file (or folder: a batch built whole).
bool is_leftover(const std::string& name);
// A name of that pattern for `path`, its suffix drawn at random.
std::string temporary_name_for(const std::string& path);
// Removes the temporaries that stopped replacements of `path` left beside it. Only a writer
// that has the file to itself calls it: under the file's lock, or for a file with one writer
// at a time (a CSV, a test being made).
void remove_leftovers(FileSystem& files, const std::string& path);

// Whether `path` can be replaced: what stands there now is a regular file or nothing, and a
// temporary can be created beside it (it is removed again).
std::optional<ReplaceFailure> check_replaceable(FileSystem& files, const std::string& path);

// A new version of the file at `path`, built in a temporary of its own beside it: created
// exclusively and never through a link (so a link planted at its name is refused, not
// followed), with the permissions of the file it replaces. Until it is committed the old file
// is untouched; a replacement not committed removes its temporary.
class FileReplacement {
public:
    FileReplacement(FileSystem& files, const std::string& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Why the temporary could not be made, or the last step's failure.
    const std::optional<ReplaceFailure>& failure() const { return failure_; }
    // Writes all of `bytes` to the temporary and flushes them to the disk.
    std::optional<ReplaceFailure> write(std::span<const std::uint8_t> bytes);
    // Renames the temporary over the file and flushes the folder, so that the path holds the
    // old contents or all of the new, whenever the program is stopped. A held `lock` moves to
    // the new file in the same step, so that no other writer comes in between.
    std::optional<ReplaceFailure> commit(FileLock* lock = nullptr);
    // Puts the new file at the path only if nothing stands there (a file made once, never
    // written over): Step::exists otherwise.
    std::optional<ReplaceFailure> commit_new();

private:
    std::optional<ReplaceFailure> fail(ReplaceFailure::Step step);
    std::optional<ReplaceFailure> flush_folder();

    FileSystem& files_;
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    std::optional<ReplaceFailure> failure_;
};

// Replaces the file at `path` by `bytes` in turn with its other writers: under `lock` when the
// caller holds it (the lock then stays on the new file), else under the file's lock taken for
// this replacement. Leftovers of stopped replacements of the file are removed first. On
// failure the temporary is removed and `path` is left as it was.
std::optional<ReplaceFailure> replace_file(FileSystem& files, const std::string& path,
                                           std::span<const std::uint8_t> bytes, FileLock* lock = nullptr);

}  // namespace qx::platform
