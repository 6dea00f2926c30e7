// The graphics services as the rest of the system reaches them: the screen, the registered
// fonts, drawing, viewports and character cells of the machine layer.
#pragma once

#include "platform/platform.h"
#include "platform/vga.h"

namespace qx::graphics {

using platform::FillMask;
using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::Platform;
using platform::Vga;

inline constexpr int kGraphicsMode = 18;
inline constexpr int kStartMode = -1;

}  // namespace qx::graphics
