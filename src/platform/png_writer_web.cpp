// The browser build writes no screenshot files: the page's canvas holds the screen, and the
// page has no shots folder to name. Asking for one anyway is said plainly.
#include "platform/png_writer.h"

#include "platform/errors.h"

namespace qx::platform {

void write_png(const std::string& path, const ScreenImage&) {
    throw FatalError(format_text("The screenshot %s cannot be written in the browser.",
                                 path.c_str()));
}

}  // namespace qx::platform
