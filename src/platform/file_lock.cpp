// Taking a file's advisory lock in turn with its other writers.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#include "platform/file_system.h"

namespace qx::platform {

namespace {

constexpr long kRetryNanoseconds = 10'000'000;

void pause_before_retrying() {
    const timespec pause{0, kRetryNanoseconds};
    ::nanosleep(&pause, nullptr);
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        files_ = other.files_;
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

LockOutcome FileLock::acquire(FileSystem& files, const std::string& path, int patience_ms) {
    release();
    files_ = &files;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
    for (;;) {
        // Read-only suffices for the lock, and a pipe at the path is not waited on.
        const int fd = files.open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
        if (fd < 0) {
            if (errno == ENOENT) return LockOutcome::missing;
            if (errno == ELOOP) return LockOutcome::link;
            return LockOutcome::failed;
        }
        struct stat opened {};
        if (files.fstat(fd, opened) != 0) {
            const int error = errno;
            files.close(fd);
            errno = error;
            return LockOutcome::failed;
        }
        if (!S_ISREG(opened.st_mode)) {
            files.close(fd);
            return LockOutcome::not_a_file;
        }
        if (files.lock(fd) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
            files.close(fd);
            if (std::chrono::steady_clock::now() >= deadline) return LockOutcome::in_use;
            pause_before_retrying();
            continue;
        }
        // A file system that keeps no locks (the lock failed otherwise) is written as before,
        // without turns. A lock got on a file that was replaced while this writer waited is
        // on a file no longer there: the one standing there now is tried.
        struct stat standing {};
        if (::lstat(path.c_str(), &standing) == 0 && same_file(standing, opened)) {
            fd_ = fd;
            return LockOutcome::locked;
        }
        files.close(fd);
        if (std::chrono::steady_clock::now() >= deadline) return LockOutcome::in_use;
    }
}

void FileLock::release() {
    if (fd_ < 0) return;
    files_->close(fd_);
    fd_ = -1;
}

void FileLock::move_to(int fd) {
    release();
    fd_ = fd;
}

}  // namespace qx::platform
