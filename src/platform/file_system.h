// The file operations that saving and reading the state file go through. The system's own
// instance calls the operating system; a test puts one of its own in their place to make any
// single step fail, as a full disk or a failing diskette would.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
};

// The operating system's files; it holds no state.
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

// A failed step of replacing a file: creating the temporary beside it, or writing, flushing,
// closing and renaming it over the old one; `error` is the errno.
struct ReplaceFailure {
    enum class Step { create, write };
    Step step;
    int error;
};

// The temporary a replacement is built in: in the same folder, so the rename stays on one disk.
std::string replacement_path(const std::string& path);

// Whether `path` can be replaced: what stands there now is a regular file or nothing, and a
// temporary can be created beside it (it is removed again).
std::optional<ReplaceFailure> check_replaceable(FileSystem& files, const std::string& path);

// Writes `bytes` to the temporary, flushes it to the disk, renames it over `path` and flushes
// the folder, so that `path` holds either its old contents or all of `bytes`, whenever the
// program is stopped. On failure the temporary is removed and `path` is left as it was.
std::optional<ReplaceFailure> replace_file(FileSystem& files, const std::string& path,
                                           std::span<const std::uint8_t> bytes);

}  // namespace qx::platform
