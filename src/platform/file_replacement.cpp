// Replacing a file through a temporary of its own beside it, in turn with its other writers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/descriptor.h"
#include "platform/file_system.h"

namespace qx::platform {

namespace {

constexpr const char* kLeftoverMark = ".new-";
constexpr std::size_t kLeftoverMarkSize = 5;
constexpr std::size_t kSuffixDigits = 12;
// Names are drawn at random; one already taken (by chance, or by a name planted there) is
// drawn again, a few times at most.
constexpr int kNameDraws = 16;
constexpr mode_t kNewFilePermissions = 0644;

std::string folder_of(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

std::string name_of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool hex_digits(std::string_view text) {
    return text.size() == kSuffixDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string random_suffix() {
    std::random_device device;
    const std::uint64_t draw = (std::uint64_t{device()} << 32) | device();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix(kSuffixDigits, '0');
    for (std::size_t i = 0; i < kSuffixDigits; ++i) suffix[i] = kDigits[(draw >> (4 * i)) & 0xF];
    return suffix;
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

// What stands at the path decides whether it may be replaced and the new file's permissions.
// A link is refused, never followed: a link planted in a folder handed in would otherwise make
// the writer write wherever it points. Something other than a regular file (a folder, a
// device) is never replaced: the rename would fail or lose it. A file its user may not write is
// refused as opening it for writing would refuse it.
struct Target {
    mode_t permissions = kNewFilePermissions;
    std::optional<ReplaceFailure> refused;
};

Target inspect_target(const std::string& path) {
    Target target;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) target.refused = ReplaceFailure{ReplaceFailure::Step::create, errno};
        return target;
    }
    if (S_ISLNK(status.st_mode)) {
        target.refused = ReplaceFailure{ReplaceFailure::Step::link, ELOOP};
    } else if (!S_ISREG(status.st_mode)) {
        target.refused = ReplaceFailure{ReplaceFailure::Step::create, EISDIR};
    } else if (::access(path.c_str(), W_OK) != 0) {
        target.refused = ReplaceFailure{ReplaceFailure::Step::create, errno};
    } else {
        target.permissions = status.st_mode & 07777;
    }
    return target;
}

}  // namespace

std::string replace_failure_text(const ReplaceFailure& failure) {
    switch (failure.step) {
        case ReplaceFailure::Step::link: return "a symbolic link, which is not written through";
        case ReplaceFailure::Step::in_use: return "in use by another program";
        case ReplaceFailure::Step::exists: return "a file is there already";
        case ReplaceFailure::Step::create:
        case ReplaceFailure::Step::write: break;
    }
    return std::strerror(failure.error);
}

bool is_leftover_of(const std::string& name, const std::string& target_name) {
    const std::string prefix = target_name + kLeftoverMark;
    return name.size() == prefix.size() + kSuffixDigits && name.starts_with(prefix) &&
           hex_digits(std::string_view(name).substr(prefix.size()));
}

bool is_leftover(const std::string& name) {
    const std::size_t mark = name.rfind(kLeftoverMark);
    return mark != std::string::npos && mark > 0 && hex_digits(std::string_view(name).substr(mark + kLeftoverMarkSize));
}

std::string temporary_name_for(const std::string& path) { return path + kLeftoverMark + random_suffix(); }

void remove_leftovers(FileSystem& files, const std::string& path) {
    const std::string name = name_of(path);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_of(path), error), end; !error && it != end; it.increment(error)) {
        if (is_leftover_of(it->path().filename().string(), name)) files.unlink(it->path().string());
    }
}

FileReplacement::FileReplacement(FileSystem& files, const std::string& path) : files_(files), path_(path) {
    const Target target = inspect_target(path_);
    if (target.refused) {
        failure_ = target.refused;
        return;
    }
    for (int draw = 0; draw < kNameDraws && fd_ < 0; ++draw) {
        temporary_ = temporary_name_for(path_);
        fd_ = files_.open(temporary_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        temporary_.clear();  // never made: nothing of this writer's to remove
        fail(ReplaceFailure::Step::create);
        return;
    }
    static_cast<void>(::fchmod(fd_, target.permissions));
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) files_.close(fd_);
    if (!temporary_.empty()) files_.unlink(temporary_);
}

std::optional<ReplaceFailure> FileReplacement::fail(ReplaceFailure::Step step) {
    failure_ = ReplaceFailure{step, errno};
    if (!temporary_.empty()) files_.unlink(temporary_);
    temporary_.clear();
    return failure_;
}

std::optional<ReplaceFailure> FileReplacement::write(std::span<const std::uint8_t> bytes) {
    if (failure_) return failure_;
    if (!write_all(files_, fd_, bytes) || files_.fsync(fd_) != 0) return fail(ReplaceFailure::Step::write);
    return std::nullopt;
}

std::optional<ReplaceFailure> FileReplacement::commit(FileLock* lock) {
    if (failure_) return failure_;
    // The new file is locked before it takes the old one's place: a writer waiting on the old
    // file finds, once it gets that lock, that the file was replaced, and waits on the new one.
    Descriptor lock_on_new(files_, lock != nullptr && lock->held() ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1);
    if (lock_on_new.get() >= 0) static_cast<void>(files_.lock(lock_on_new.get()));
    const int fd = fd_;
    fd_ = -1;
    if (files_.close(fd) != 0) return fail(ReplaceFailure::Step::write);
    if (files_.rename(temporary_, path_) != 0) return fail(ReplaceFailure::Step::write);
    temporary_.clear();
    if (lock_on_new.get() >= 0) lock->move_to(lock_on_new.release());
    return flush_folder();
}

std::optional<ReplaceFailure> FileReplacement::commit_new() {
    if (failure_) return failure_;
    const int fd = fd_;
    fd_ = -1;
    if (files_.close(fd) != 0) return fail(ReplaceFailure::Step::write);
    // A second name is given only when the path is free, in one step; the temporary's name is
    // then removed.
    if (files_.link(temporary_, path_) == 0) {
        files_.unlink(temporary_);
        temporary_.clear();
        return flush_folder();
    }
    if (errno == EEXIST) return fail(ReplaceFailure::Step::exists);
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return fail(ReplaceFailure::Step::write);
    // A file system without second names (a diskette's): the rename, once nothing is seen there.
    struct stat status {};
    if (::lstat(path_.c_str(), &status) == 0) {
        errno = EEXIST;
        return fail(ReplaceFailure::Step::exists);
    }
    if (files_.rename(temporary_, path_) != 0) return fail(ReplaceFailure::Step::write);
    temporary_.clear();
    return flush_folder();
}

// The rename is made lasting by flushing the folder; a folder that cannot be opened for
// reading, or a file system that cannot flush a folder (EINVAL), keeps it as it keeps
// everything else.
std::optional<ReplaceFailure> FileReplacement::flush_folder() {
    Descriptor folder(files_, files_.open(folder_of(path_), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (folder.get() < 0) return std::nullopt;
    if (files_.fsync(folder.get()) != 0 && errno != EINVAL) {
        failure_ = ReplaceFailure{ReplaceFailure::Step::write, errno};
        return failure_;
    }
    return std::nullopt;
}

std::optional<ReplaceFailure> check_replaceable(FileSystem& files, const std::string& path) {
    const FileReplacement replacement(files, path);
    return replacement.failure();
}

std::optional<ReplaceFailure> replace_file(FileSystem& files, const std::string& path,
                                           std::span<const std::uint8_t> bytes, FileLock* lock) {
    FileLock own;
    FileLock* turn = lock;
    if (turn == nullptr || !turn->held()) {
        turn = &own;
        switch (own.acquire(files, path)) {
            case LockOutcome::locked:
            case LockOutcome::missing: break;  // a new file: nothing to take turns on yet
            case LockOutcome::link: return ReplaceFailure{ReplaceFailure::Step::link, ELOOP};
            case LockOutcome::not_a_file: return ReplaceFailure{ReplaceFailure::Step::create, EISDIR};
            case LockOutcome::in_use: return ReplaceFailure{ReplaceFailure::Step::in_use, EWOULDBLOCK};
            case LockOutcome::failed: return ReplaceFailure{ReplaceFailure::Step::create, errno};
        }
    }
    // Every writer of the file takes its lock, so a temporary of it found while the lock is
    // held is one whose writer was stopped.
    if (turn->held()) remove_leftovers(files, path);
    FileReplacement replacement(files, path);
    if (const auto failure = replacement.write(bytes)) return failure;
    return replacement.commit(turn);
}

}  // namespace qx::platform
