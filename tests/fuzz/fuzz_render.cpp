// Fuzz target: the layout and rendering of math text. The input is a math text, cut as a
// text variable of a problem holds it (at its first zero, at most max_text_codes codes), drawn as
// `qxtool render` draws it: on a fresh problem screen in the problem window, with the
// bundled fonts, on a screen that lives in memory.
#include <algorithm>
#include <memory>

#include "fuzz_support.h"
#include "mathtext/codes.h"
#include "mathtext/layout_context.h"
#include "platform/platform.h"
#include "shell/screen.h"

namespace {

// The machine and the screen are made once per run of the target: only the drawing differs
// from one input to the next.
struct Drawing {
    qx::platform::Platform platform{qx::fuzz::headless_settings()};
    qx::mathtext::MathTextContext text;
    qx::shell::ModeFlags tutorial_mode;
    std::unique_ptr<qx::shell::Screen> screen;

    Drawing() {
        qx::platform::Vga& vga = platform.vga();
        vga.set_video_mode(18);
        vga.register_fonts(qx::fuzz::source_file("fonts/tutorial.fon"));
        vga.select_font("n2");
        vga.set_write_mode(qx::platform::Vga::kWriteReplace);
        screen = std::make_unique<qx::shell::Screen>(platform, text, tutorial_mode, nullptr);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Drawing drawing;
    std::string text = qx::fuzz::as_text(data, std::min<std::size_t>(size, qx::mathtext::max_text_codes));
    text.resize(std::min(text.find('\0'), text.size()));
    try {
        qx::shell::draw_problem_text(*drawing.screen, text);
    } catch (const qx::FatalError&) {
    }
    return 0;
}
