// Screenshots: the screen written as a palette PNG in the 16 colours of the palette.
#pragma once

#include <string>

#include "platform/vga.h"

namespace qx::platform {

// Writes a 640x480 screen image; a file that cannot be written is a FatalError naming it.
void write_png(const std::string& path, const ScreenImage& pixels);

}  // namespace qx::platform
