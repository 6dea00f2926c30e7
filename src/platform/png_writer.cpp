// Writes screenshots through libpng's simplified interface, which reports errors by its
// return value rather than by a long jump, as an 8-bit palette image whose palette is exactly
// the 16 screen colours.
#include "platform/png_writer.h"

#include <png.h>

#include <array>
#include <cstring>

#include "platform/errors.h"

namespace qx::platform {

void write_png(const std::string& path, const ScreenImage& pixels) {
    std::array<png_byte, 16 * 3> colormap{};
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        colormap[i * 3] = static_cast<png_byte>(kPalette[i] >> 16);
        colormap[i * 3 + 1] = static_cast<png_byte>(kPalette[i] >> 8);
        colormap[i * 3 + 2] = static_cast<png_byte>(kPalette[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(kPalette.size());
    const bool written = pixels.size() == static_cast<std::size_t>(kScreenWidth * kScreenHeight) &&
                         png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0,
                                                 colormap.data()) != 0;
    png_image_free(&image);
    if (!written) {
        throw FatalError(format_text("The screenshot %s cannot be written.", path.c_str()));
    }
}

}  // namespace qx::platform
