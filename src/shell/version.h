// The version that qxtut and qxtool print for --version.
#pragma once

namespace qx {

inline constexpr const char* kVersion = "1.0.0";

}  // namespace qx
