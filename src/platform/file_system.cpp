// The operating system's file operations, whole-file reads, and replacing a file through a
// temporary beside it.
#include "platform/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace qx::platform {

int FileSystem::open(const std::string& path, int flags, int mode) { return ::open(path.c_str(), flags, mode); }
long FileSystem::read(int fd, void* bytes, std::size_t size) { return ::read(fd, bytes, size); }
long FileSystem::write(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }
int FileSystem::fsync(int fd) { return ::fsync(fd); }
int FileSystem::fstat(int fd, struct stat& status) { return ::fstat(fd, &status); }
int FileSystem::close(int fd) { return ::close(fd); }
int FileSystem::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}
int FileSystem::unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileSystem& system_files() {
    static FileSystem files;
    return files;
}

namespace {

// Closes a descriptor on every way out unless it was closed, and checked, on purpose.
class Descriptor {
public:
    Descriptor(FileSystem& files, int fd) : files_(files), fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) files_.close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return files_.close(fd) == 0;
    }

private:
    FileSystem& files_;
    int fd_;
};

std::string folder_of(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

bool write_all(FileSystem& files, int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long written = files.write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// What a replacement of `path` works on: the file a link at the path points to (so the link
// stays and its file is replaced), the permissions the new file gets, or why it is refused.
// Something other than a regular file (a folder, a device) is never replaced: the rename would
// fail or lose it. A file its user may not write is refused as opening it for writing would
// refuse it.
struct Target {
    std::string path;
    mode_t permissions = 0644;
    std::optional<ReplaceFailure> refused;
};

Target replacement_target(const std::string& path) {
    Target target;
    target.path = path;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return target;
    if (S_ISLNK(status.st_mode)) {
        std::error_code error;
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
        if (error) {
            target.refused = ReplaceFailure{ReplaceFailure::Step::create, error.value()};
            return target;
        }
        target.path = resolved.string();
        if (::stat(target.path.c_str(), &status) != 0) return target;
    }
    if (!S_ISREG(status.st_mode)) {
        target.refused = ReplaceFailure{ReplaceFailure::Step::create, EISDIR};
    } else if (::access(target.path.c_str(), W_OK) != 0) {
        target.refused = ReplaceFailure{ReplaceFailure::Step::create, errno};
    } else {
        target.permissions = status.st_mode & 07777;
    }
    return target;
}

std::optional<ReplaceFailure> failed(ReplaceFailure::Step step) { return ReplaceFailure{step, errno}; }

}  // namespace

FileContents read_whole_file(FileSystem& files, const std::string& path, std::size_t max_size) {
    FileContents contents;
    Descriptor file(files, files.open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK, 0));
    const auto fail = [&contents](FileContents::Status status) {
        contents.status = status;
        contents.error = errno;
        contents.bytes.clear();
        return contents;
    };
    if (file.get() < 0) return fail(FileContents::Status::cannot_open);
    struct stat status {};
    if (files.fstat(file.get(), status) != 0) return fail(FileContents::Status::read_failed);
    if (!S_ISREG(status.st_mode)) return fail(FileContents::Status::not_a_file);
    if (static_cast<std::uint64_t>(status.st_size) > max_size) return fail(FileContents::Status::too_large);
    // The buffer starts at the size fstat gave plus one byte, so that the end of the file is
    // seen at once; a file that grew since fstat makes it grow, up to one byte past the limit.
    contents.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == contents.bytes.size()) {
            contents.bytes.resize(std::min(max_size + 1, contents.bytes.size() * 2));
        }
        const long got = files.read(file.get(), contents.bytes.data() + done, contents.bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(FileContents::Status::read_failed);
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
        if (done > max_size) return fail(FileContents::Status::too_large);
    }
    contents.bytes.resize(done);
    return contents;
}

std::string replacement_path(const std::string& path) { return path + ".new"; }

std::optional<ReplaceFailure> check_replaceable(FileSystem& files, const std::string& path) {
    const Target target = replacement_target(path);
    if (target.refused) return target.refused;
    const std::string temporary = replacement_path(target.path);
    Descriptor file(files, files.open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0644));
    if (file.get() < 0) return failed(ReplaceFailure::Step::create);
    file.close();
    files.unlink(temporary);
    return std::nullopt;
}

std::optional<ReplaceFailure> replace_file(FileSystem& files, const std::string& path,
                                           std::span<const std::uint8_t> bytes) {
    const Target target = replacement_target(path);
    if (target.refused) return target.refused;
    const std::string temporary = replacement_path(target.path);
    Descriptor file(files, files.open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0644));
    if (file.get() < 0) return failed(ReplaceFailure::Step::create);
    static_cast<void>(::fchmod(file.get(), target.permissions));
    const auto abandon = [&] {
        const ReplaceFailure failure{ReplaceFailure::Step::write, errno};
        files.unlink(temporary);
        return failure;
    };
    if (!write_all(files, file.get(), bytes)) return abandon();
    if (files.fsync(file.get()) != 0) return abandon();
    if (!file.close()) return abandon();
    if (files.rename(temporary, target.path) != 0) return abandon();

    // The rename is made lasting by flushing the folder; a folder that cannot be opened for
    // reading, or a file system that cannot flush a folder (EINVAL), keeps it as it keeps
    // everything else.
    Descriptor folder(files, files.open(folder_of(target.path), O_RDONLY | O_DIRECTORY, 0));
    if (folder.get() < 0) return std::nullopt;
    if (files.fsync(folder.get()) != 0 && errno != EINVAL) return failed(ReplaceFailure::Step::write);
    return std::nullopt;
}

}  // namespace qx::platform
