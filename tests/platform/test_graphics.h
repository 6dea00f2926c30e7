// Test helper: puts a headless screen into graphics mode with the bundled fonts, as the
// tutor's start-up does, so that fixtures draw exactly what a run draws.
#pragma once

#include <string>

#include "platform/vga.h"

namespace qx::platform::testing {

inline std::string bundled_font_path() { return std::string(QX_SOURCE_DIR) + "/fonts/tutorial.fon"; }

inline void enter_test_graphics(Vga& vga) {
    vga.set_video_mode(18);
    vga.register_fonts(bundled_font_path());
    vga.select_font("n2");
    vga.set_write_mode(Vga::kWriteReplace);
}

}  // namespace qx::platform::testing
