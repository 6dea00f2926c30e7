// Shared pieces of the fuzz targets: the input as text, a scratch folder for the targets that
// read files, and the source tree's bundled files. Every target defines the one entry function
// LLVMFuzzerTestOneInput, which the fuzzing engine calls and the replay driver calls with each
// file of the target's corpus.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/file_handle.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace qx::fuzz {

inline std::string as_text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input cut at its first zero byte into a first and a second part (the second empty when
// there is no zero byte).
struct TwoParts {
    std::string first;
    std::string second;
};

inline TwoParts split_at_zero(std::string_view input) {
    const std::size_t zero = input.find('\0');
    if (zero == std::string_view::npos) return {std::string(input), {}};
    return {std::string(input.substr(0, zero)), std::string(input.substr(zero + 1))};
}

// The machine of a target that draws: a screen in memory, no key script, the real clock.
inline platform::Settings headless_settings() {
    platform::Settings settings;
    settings.headless = true;
    return settings;
}

inline std::string source_file(const std::string& relative) { return std::string(QX_SOURCE_DIR) + "/" + relative; }

// One folder for the whole run of a target, made on first use and removed when the process
// ends; targets that give the system a file write it here.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qx_fuzz_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    std::string write(const std::string& name, std::string_view bytes) const {
        const std::string path = file(name);
        FileHandle out = open_file(path, "wb");
        if (!out || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size()))
            throw std::runtime_error("cannot write " + path);
        return path;
    }

private:
    std::filesystem::path path_;
};

inline ScratchFolder& scratch() {
    static ScratchFolder folder;
    return folder;
}

}  // namespace qx::fuzz
