// Saved screen rectangles. A saved image starts with its width and height, 16 bits each,
// little-endian, followed by its rows; each row packs two pixels a byte, the left one in the
// high half, and is padded to a whole byte. Four bits a pixel keep every window's saved
// background below 64 KB.
#include <algorithm>

#include "platform/vga.h"
#include "platform/vga_state.h"

namespace qx::platform {
namespace {

constexpr std::size_t kWidthOffset = 0;
constexpr std::size_t kHeightOffset = 2;
constexpr std::size_t kPixelsOffset = 4;
constexpr int kMaxSide = 0xFFFF;  // what the 16-bit size fields can hold

struct ImageShape {
    int width;
    int height;

    std::size_t row_bytes() const { return (static_cast<std::size_t>(width) + 1) / 2; }
    std::size_t bytes() const { return kPixelsOffset + row_bytes() * static_cast<std::size_t>(height); }
};

// Sides longer than the size fields can record are cut to that length.
ImageShape shape_of(const Rect& r) {
    const long long width = static_cast<long long>(r.x2) - r.x1 + 1;
    const long long height = static_cast<long long>(r.y2) - r.y1 + 1;
    return ImageShape{static_cast<int>(std::min<long long>(width, kMaxSide)),
                      static_cast<int>(std::min<long long>(height, kMaxSide))};
}

void write_u16_le(std::vector<std::uint8_t>& bytes, std::size_t offset, int value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int read_u16_le(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return bytes[offset] | (bytes[offset + 1] << 8);
}

std::size_t pixel_byte(const ImageShape& shape, int column, int row) {
    return kPixelsOffset + shape.row_bytes() * static_cast<std::size_t>(row) +
           static_cast<std::size_t>(column / 2);
}

int nibble_shift(int column) { return column % 2 == 0 ? 4 : 0; }

}  // namespace

std::size_t Vga::image_size(int x1, int y1, int x2, int y2) const {
    return shape_of(normalized_rect(x1, y1, x2, y2)).bytes();
}

// Pixels of the rectangle that lie off the screen are saved as colour 0. The buffer grows to
// the image size if it is smaller.
void Vga::get_image(int x1, int y1, int x2, int y2, std::vector<std::uint8_t>& buffer) const {
    const State& s = *state_;
    const Rect r = normalized_rect(s.screen_x(x1), s.screen_y(y1), s.screen_x(x2), s.screen_y(y2));
    const ImageShape shape = shape_of(r);
    if (buffer.size() < shape.bytes()) buffer.resize(shape.bytes());
    std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(shape.bytes()), 0);
    write_u16_le(buffer, kWidthOffset, shape.width);
    write_u16_le(buffer, kHeightOffset, shape.height);
    const Rect visible = intersect(Rect{r.x1, r.y1, r.x1 + shape.width - 1, r.y1 + shape.height - 1},
                                   kScreenRect);
    for (int sy = visible.y1; sy <= visible.y2; ++sy) {
        for (int sx = visible.x1; sx <= visible.x2; ++sx) {
            const int column = sx - r.x1;
            buffer[pixel_byte(shape, column, sy - r.y1)] |=
                static_cast<std::uint8_t>(s.at(sx, sy) << nibble_shift(column));
        }
    }
}

// Copies the saved image with its top-left corner at (x, y), clipped. Every action copies:
// copying (3) is the one the system uses. A buffer too short for the size it records is not
// an image, and nothing is drawn.
void Vga::put_image(int x, int y, const std::vector<std::uint8_t>& buffer, int /*action*/) {
    State& s = *state_;
    if (buffer.size() < kPixelsOffset) return;
    const ImageShape shape{read_u16_le(buffer, kWidthOffset), read_u16_le(buffer, kHeightOffset)};
    if (buffer.size() < shape.bytes()) return;
    const int left = s.screen_x(x);
    const int top = s.screen_y(y);
    const Rect visible =
        intersect(Rect{left, top, left + shape.width - 1, top + shape.height - 1}, s.clip);
    for (int sy = visible.y1; sy <= visible.y2; ++sy) {
        for (int sx = visible.x1; sx <= visible.x2; ++sx) {
            const int column = sx - left;
            s.at(sx, sy) = static_cast<std::uint8_t>(
                (buffer[pixel_byte(shape, column, sy - top)] >> nibble_shift(column)) & 15);
        }
    }
}

}  // namespace qx::platform
