// Fuzz target: the reader of the font file "tutorial.fon". The input is a font file; the
// graphics library registers its fonts as the tutor's start does, selects "n2" and "n1" and
// writes a line of every code with each.
#include <string>

#include "fuzz_support.h"
#include "platform/platform.h"

namespace {

std::string every_code() {
    std::string codes;
    for (int code = 1; code < 256; ++code) codes.push_back(static_cast<char>(code));
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = qx::fuzz::scratch().write("tutorial.fon", qx::fuzz::as_text(data, size));
    qx::platform::Platform platform(qx::fuzz::headless_settings());
    qx::platform::Vga& vga = platform.vga();
    vga.set_video_mode(18);
    try {
        vga.register_fonts(path);
        for (const char* font : {"n2", "n1"}) {
            vga.select_font(font);
            vga.move_to(0, 0);
            vga.draw_font_text(every_code());
        }
    } catch (const qx::FatalError&) {
    }
    return 0;
}
