// File operations that fail on purpose: the Nth step that writes to the disk (creating a file,
// writing, flushing, closing a written file, renaming) fails with the chosen error, as a failing
// diskette would make it fail; with `keep_failing` every later step fails too, as on a full disk.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace qx::platform::testing {

class FailingFiles : public FileSystem {
public:
    // `fail_at` 0 never fails.
    explicit FailingFiles(int fail_at = 0, int error = ENOSPC, bool keep_failing = false)
        : fail_at_(fail_at), error_(error), keep_failing_(keep_failing) {}

    int steps() const { return steps_; }
    // Whether the step that failed came after a rename had replaced the file.
    bool renamed_before_failure() const { return renamed_before_failure_; }
    bool failed() const { return failed_; }

    int open(const std::string& path, int flags, int mode) override {
        const bool writes = (flags & O_ACCMODE) != O_RDONLY;
        if (writes && failing()) return -1;
        const int fd = FileSystem::open(path, flags, mode);
        if (writes && fd >= 0) written_.insert(fd);
        return fd;
    }
    long write(int fd, const void* bytes, std::size_t size) override {
        if (failing()) return -1;
        // A full disk takes part of a write before it refuses the rest.
        return FileSystem::write(fd, bytes, size > 1000 ? size / 2 : size);
    }
    int fsync(int fd) override { return failing() ? -1 : FileSystem::fsync(fd); }
    int close(int fd) override {
        const bool written = written_.erase(fd) > 0;
        const int result = FileSystem::close(fd);
        if (written && failing()) return -1;
        return result;
    }
    int rename(const std::string& from, const std::string& to) override {
        if (failing()) return -1;
        const int result = FileSystem::rename(from, to);
        if (result == 0) renamed_ = true;
        return result;
    }

private:
    bool failing() {
        ++steps_;
        if (fail_at_ == 0 || steps_ < fail_at_ || (steps_ > fail_at_ && !keep_failing_)) return false;
        if (!failed_) renamed_before_failure_ = renamed_;
        failed_ = true;
        errno = error_;
        return true;
    }

    int fail_at_;
    int error_;
    bool keep_failing_;
    int steps_ = 0;
    bool failed_ = false;
    bool renamed_ = false;
    bool renamed_before_failure_ = false;
    std::set<int> written_;
};

}  // namespace qx::platform::testing
