// A buffered file that closes itself: every file of the system is opened, used and closed
// within one operation, so the files on disk are complete after every step.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace qx {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

inline FileHandle open_file(const std::string& path, const char* mode) {
    return FileHandle(std::fopen(path.c_str(), mode));
}

}  // namespace qx
