// The desktop display: the SDL window lives in a module of its own, loaded only when a window
// is asked for. Headless runs and qxtool never load the window library and its dozens of
// dependencies, which would otherwise be most of their start-up.
#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/display.h"
#include "platform/errors.h"

namespace qx::platform {
namespace {

// The module sits beside the program.
constexpr const char* kModuleName = "qxtut-window.so";
constexpr const char* kEntryName = "qx_open_window";

using OpenWindow = Display* (*)(char* message, std::size_t size);

[[noreturn]] void no_module(const char* reason) {
    throw FatalError(format_text(
        "No window can be opened: the window module could not be loaded (%s). Set "
        "QX_VIDEO=headless to run without a display.",
        reason != nullptr ? reason : "unknown reason"));
}

std::filesystem::path module_path() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return kModuleName;
    return program.parent_path() / kModuleName;
}

}  // namespace

// The module stays loaded for the rest of the process: the display's code lives in it.
std::unique_ptr<Display> open_display() {
    void* module = dlopen(module_path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) no_module(dlerror());
    auto open = reinterpret_cast<OpenWindow>(dlsym(module, kEntryName));
    if (open == nullptr) no_module(dlerror());
    std::array<char, 512> message{};
    Display* display = open(message.data(), message.size());
    if (display == nullptr) throw FatalError(message.data());
    return std::unique_ptr<Display>(display);
}

}  // namespace qx::platform
