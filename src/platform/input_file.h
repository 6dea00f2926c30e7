// Input files read whole (algorithm texts, courses, indexes, key scripts). Each reader names
// the most it can use; a larger file, or one that is not a regular file at all (a device such
// as /dev/zero, a pipe), is refused with a message naming it, before more of it is read than
// the reader could use.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace qx::platform {

// The whole file, or nothing when it cannot be opened. A file larger than `max_size` bytes,
// one that is not a regular file, and one whose reading fails are FatalErrors naming it; the
// last with `read_error_message` when one is given.
std::optional<std::string> read_input_file(const std::string& path, std::size_t max_size,
                                           const std::string& read_error_message = {});

// For a file read in part, by offsets and lines: a FatalError naming it when it is there but is
// not a regular file, or is larger than `max_size` bytes. A file that is not there passes, for
// its reader to report.
void check_input_file(const std::string& path, std::size_t max_size);

// Whether the file is there and opens for reading. A pipe or device opens at once, for its
// reader to refuse; it is never waited on.
bool file_opens(const std::string& path);

// The message that refuses a file larger than its reader can use.
std::string too_large_message(const std::string& path, std::size_t max_size);

}  // namespace qx::platform
