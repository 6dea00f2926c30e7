// Reading an input file whole within the size its reader can use.
#include "platform/input_file.h"

#include <fcntl.h>

#include <cstring>
#include <filesystem>

#include "platform/errors.h"
#include "platform/file_system.h"

namespace qx::platform {

namespace {

std::string not_a_file_message(const std::string& path) {
    return format_text("The file: %s, is not a regular file.", path.c_str());
}

}  // namespace

std::string too_large_message(const std::string& path, std::size_t max_size) {
    return format_text("The file: %s, is too large (more than %zu bytes).", path.c_str(), max_size);
}

void check_input_file(const std::string& path, std::size_t max_size) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || status.type() == std::filesystem::file_type::not_found) return;
    if (status.type() != std::filesystem::file_type::regular) throw FatalError(not_a_file_message(path));
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > max_size) throw FatalError(too_large_message(path, max_size));
}

bool file_opens(const std::string& path) {
    FileSystem& files = system_files();
    const int file = files.open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK, 0);
    if (file < 0) return false;
    files.close(file);
    return true;
}

std::optional<std::string> read_input_file(const std::string& path, std::size_t max_size,
                                           const std::string& read_error_message) {
    FileContents contents = read_whole_file(system_files(), path, max_size);
    using Status = FileContents::Status;
    switch (contents.status) {
        case Status::read: return std::string(contents.bytes.begin(), contents.bytes.end());
        case Status::cannot_open: return std::nullopt;
        case Status::too_large: throw FatalError(too_large_message(path, max_size));
        case Status::not_a_file: throw FatalError(not_a_file_message(path));
        case Status::read_failed: break;
    }
    if (!read_error_message.empty()) throw FatalError(read_error_message);
    throw FatalError(format_text("There was an error reading %s: %s.", path.c_str(), std::strerror(contents.error)));
}

}  // namespace qx::platform
