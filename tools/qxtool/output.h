// The standard output and error of qxtool checked as every other file it writes: a write that
// fails (a full disk, /dev/full, a file-size limit) is an error, never a success.
#pragma once

#include <string_view>

namespace qx::tool {

inline constexpr const char* kOutputErrorMessage = "qxtool: the standard output cannot be written: %s.";

// Writes `text` to stdout and flushes it; a FatalError with the reason when it fails.
void write_output(std::string_view text);

// Flushes stdout and stderr; false when anything written to either was lost. A lost stdout is
// said on stderr.
bool outputs_written();

}  // namespace qx::tool
