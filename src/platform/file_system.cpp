// The operating system's file operations and whole-file reads.
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>

#include "platform/descriptor.h"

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
int FileSystem::link(const std::string& from, const std::string& to) { return ::link(from.c_str(), to.c_str()); }
int FileSystem::lock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }

FileSystem& system_files() {
    static FileSystem files = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return FileSystem{};
    }();
    return files;
}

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

}  // namespace qx::platform
