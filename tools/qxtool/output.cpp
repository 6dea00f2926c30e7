// Checked writes of the standard output and error.
#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/errors.h"

namespace qx::tool {

namespace {

// The reason of a failed write when the failing call left one; a failure seen only by the
// stream's error flag (an earlier write's) is said without one.
std::string output_error(int error) {
    if (error == 0) return "qxtool: the standard output cannot be written.";
    return format_text(kOutputErrorMessage, std::strerror(error));
}

}  // namespace

void write_output(std::string_view text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
        const int error = errno;
        // Reported here once; the check of every command's output at its end need not repeat it.
        std::clearerr(stdout);
        throw FatalError(output_error(error));
    }
}

bool outputs_written() {
    errno = 0;
    const bool output = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!output) std::fprintf(stderr, "%s\n", output_error(errno).c_str());
    std::fflush(stderr);
    return output && !std::ferror(stderr);
}

}  // namespace qx::tool
