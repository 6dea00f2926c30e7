// The platform's settings, taken from the environment rather than the command line, whose
// words the program counts.
#include <charconv>
#include <cstdlib>

#include "platform/errors.h"
#include "platform/platform.h"

namespace qx::platform {
namespace {

// An unset and an empty variable mean the same: not given.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

Settings Settings::from_environment() {
    Settings settings;
    const std::string video = variable("QX_VIDEO");
    if (video == "headless") {
        settings.headless = true;
    } else if (!video.empty() && video != "window") {
        throw FatalError(format_text("QX_VIDEO must be window or headless, not \"%s\".",
                                     video.c_str()));
    }
    settings.key_script_path = variable("QX_KEYS");
    settings.shots_folder = variable("QX_SHOTS");
    settings.events_path = variable("QX_EVENTS");
    const std::string clock = variable("QX_CLOCK");
    if (!clock.empty()) {
        std::int64_t seconds = 0;
        const char* end = clock.data() + clock.size();
        const auto [ptr, error] = std::from_chars(clock.data(), end, seconds);
        if (error != std::errc() || ptr != end) {
            throw FatalError(format_text(
                "QX_CLOCK must be whole seconds since 1970, not \"%s\".", clock.c_str()));
        }
        settings.virtual_clock_start = seconds;
    }
    return settings;
}

}  // namespace qx::platform
