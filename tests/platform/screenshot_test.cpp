// Screenshots read back with libpng show the exact palette colours.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "platform/errors.h"
#include "platform/platform.h"
#include "scratch_folder.h"

namespace qx::platform {
namespace {

// The picture as 0xRRGGBB values, or empty when it cannot be read or is not 640x480.
std::vector<std::uint32_t> read_rgb(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    const bool read = image.width == kScreenWidth && image.height == kScreenHeight &&
                      png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr);
    png_image_free(&image);
    if (!read) return {};
    std::vector<std::uint32_t> rgb(bytes.size() / 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        rgb[i] = (std::uint32_t{bytes[i * 3]} << 16) | (std::uint32_t{bytes[i * 3 + 1]} << 8) |
                 bytes[i * 3 + 2];
    }
    return rgb;
}

TEST(ScreenshotTest, SixteenBarsComeBackInThePaletteColours) {
    testing::ScratchFolder folder;
    Settings settings;
    settings.headless = true;
    settings.shots_folder = folder.file("shots");
    Platform platform(settings);
    Vga& vga = platform.vga();
    vga.set_video_mode(18);
    for (int i = 0; i < 16; ++i) {
        vga.set_color(i);
        vga.draw_rectangle(Vga::kFilled, i * 40, 0, i * 40 + 39, 479);
    }
    platform.take_shot("bars");
    const auto rgb = read_rgb(folder.file("shots/bars.png"));
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight));
    const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        for (const int x : {i * 40, i * 40 + 39}) {
            EXPECT_EQ(rgb[static_cast<std::size_t>(240 * kScreenWidth + x)], expected[i]) << i;
        }
    }
}

TEST(ScreenshotTest, UnwritableShotIsAnError) {
    Settings settings;
    settings.headless = true;
    settings.shots_folder = "/proc/qx-no-such-folder";
    Platform platform(settings);
    EXPECT_THROW(platform.take_shot("x"), FatalError);
}

}  // namespace
}  // namespace qx::platform
