// The gallery: each text of gallery.txt drawn as a problem's first text must match its
// committed screenshot in golden/ pixel for pixel.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "shell/screen_fixture.h"

namespace qx::shell::testing {
namespace {

struct GalleryEntry {
    std::string name;
    std::string text;  // escaped as in the event log
};

std::vector<GalleryEntry> read_gallery() {
    std::ifstream in(std::string(QX_SOURCE_DIR) + "/tests/mathtext/gallery.txt");
    std::vector<GalleryEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t space = line.find(' ');
        entries.push_back({line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1)});
    }
    return entries;
}

// A screenshot as palette indices, or empty when it cannot be read.
platform::ScreenImage read_indices(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    const bool read = image.width == platform::kScreenWidth && image.height == platform::kScreenHeight &&
                      png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
    png_image_free(&image);
    if (!read) return {};
    platform::ScreenImage indices(rgb.size() / 3);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::uint32_t colour = (std::uint32_t{rgb[i * 3]} << 16) |
                                     (std::uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
        std::uint8_t index = 255;
        for (std::size_t k = 0; k < platform::kPalette.size(); ++k) {
            if (platform::kPalette[k] == colour) index = static_cast<std::uint8_t>(k);
        }
        indices[i] = index;
    }
    return indices;
}

TEST(RenderGalleryTest, EveryTextMatchesItsScreenshot) {
    const std::vector<GalleryEntry> gallery = read_gallery();
    ASSERT_GE(gallery.size(), 11u);
    for (const GalleryEntry& entry : gallery) {
        SCOPED_TRACE(entry.name);
        ScreenFixture fixture;
        draw_problem_text(fixture.screen(), platform::unescape_text(entry.text));
        const platform::ScreenImage drawn = fixture.snapshot();
        const platform::ScreenImage golden =
            read_indices(std::string(QX_SOURCE_DIR) + "/tests/mathtext/golden/" + entry.name + ".png");
        ASSERT_EQ(golden.size(), drawn.size()) << "golden screenshot missing or unreadable";
        int differing = 0, first = -1;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i] == golden[i]) continue;
            if (first < 0) first = static_cast<int>(i);
            ++differing;
        }
        EXPECT_EQ(differing, 0) << "first difference at x " << first % platform::kScreenWidth
                                << ", y " << first / platform::kScreenWidth;
    }
}

}  // namespace
}  // namespace qx::shell::testing
