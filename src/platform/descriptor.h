// A file descriptor of a FileSystem that closes itself on every way out unless it was closed,
// and the close checked, on purpose.
#pragma once

#include "platform/file_system.h"

namespace qx::platform {

class Descriptor {
public:
    Descriptor(FileSystem& files, int fd) : files_(files), fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) files_.close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes it now; false when the close reports an error (a write the disk refused late).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return files_.close(fd) == 0;
    }
    // Gives the descriptor up without closing it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    FileSystem& files_;
    int fd_;
};

}  // namespace qx::platform
