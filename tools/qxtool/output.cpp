// Checked writes of the standard output and error.
#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/errors.h"

namespace qx::tool {

void write_output(std::string_view text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
        throw FatalError(format_text(kOutputErrorMessage, std::strerror(errno != 0 ? errno : EIO)));
    }
}

bool outputs_written() {
    errno = 0;
    const bool output_flushed = std::fflush(stdout) == 0;
    const int error = errno;
    const bool output = output_flushed && !std::ferror(stdout);
    if (!output) std::fprintf(stderr, "%s\n", format_text(kOutputErrorMessage, std::strerror(error != 0 ? error : EIO)).c_str());
    std::fflush(stderr);
    return output && !std::ferror(stderr);
}

}  // namespace qx::tool
