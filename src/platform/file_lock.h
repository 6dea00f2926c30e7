// Writers of one file take turns: each holds the file's advisory lock while it reads, changes
// and replaces it. The lock sits on the file itself, so no lock file is ever left beside it;
// a replacement hands the lock on to the new file in the same step as its rename, so that a
// writer holding it over many saves (a test being sat) holds it on whichever file is there.
#pragma once

#include <string>

namespace qx::platform {

class FileSystem;

enum class LockOutcome {
    locked,
    missing,     // nothing stands at the path: there is nothing to take turns on
    link,        // the path is a symbolic link, which no writer writes through
    not_a_file,  // a folder, a device or a pipe
    in_use,      // another writer held it all the time it was tried for
    failed,      // it could not be opened; errno tells why
};

// How long a writer waits for another: long enough for any one save, extend or marking (a few
// milliseconds each), short enough that a file held by a test being sat is soon said to be in
// use.
inline constexpr int kLockPatienceMilliseconds = 1000;

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept : files_(other.files_), fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock of the regular file at `path`, trying again while another holds it for up
    // to `patience_ms`. The file is opened without following a link, and the lock is kept only
    // once it is known to be on the file still standing at the path (not one replaced while
    // this writer waited).
    LockOutcome acquire(FileSystem& files, const std::string& path,
                        int patience_ms = kLockPatienceMilliseconds);
    bool held() const { return fd_ >= 0; }
    void release();

    // The lock moves to the file open at `fd`, locked through it and just renamed over the
    // locked file by a replacement; the old file's lock is let go. The lock then owns `fd`.
    void move_to(int fd);

private:
    FileSystem* files_ = nullptr;
    int fd_ = -1;
};

}  // namespace qx::platform
