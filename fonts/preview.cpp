// The preview picture, drawn into an RGB canvas and written with libpng.
#include "preview.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/errors.h"

namespace qx::fonts {
namespace {

constexpr int kScale = 3;
constexpr std::uint32_t kInk = 0x000000;
constexpr std::uint32_t kPaper = 0xFFFFFF;
constexpr std::uint32_t kCell = 0xE0E8FF;
constexpr std::uint32_t kRule = 0xC00000;

class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kPaper) {}

    void fill(int x, int y, int w, int h, std::uint32_t colour) {
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) put(xx, yy, colour);
        }
    }
    // A font pixel is a kScale by kScale square.
    void dot(int x, int y, std::uint32_t colour) {
        fill(x * kScale, y * kScale, kScale, kScale, colour);
    }
    // Glyph `code` with its top-left corner at font pixel (x, y); only set pixels are drawn.
    void glyph(const platform::BitmapFont& font, int code, int x, int y,
               std::uint32_t colour = kInk) {
        for (int gy = 0; gy < font.height; ++gy) {
            for (int gx = 0; gx < font.width; ++gx) {
                if (font.pixel(code, gx, gy)) dot(x + gx, y + gy, colour);
            }
        }
    }
    void text(const platform::BitmapFont& font, const char* s, int x, int y) {
        for (; *s; ++s, x += font.width) glyph(font, static_cast<unsigned char>(*s), x, y);
    }
    void write_png(const std::string& path) const;

private:
    void put(int x, int y, std::uint32_t colour) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = colour;
    }
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void Canvas::write_png(const std::string& path) const {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw FatalError(format_text("Cannot write %s.", path.c_str()));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw FatalError("Cannot start a PNG picture.");
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width_) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw FatalError(format_text("Cannot write %s.", path.c_str()));
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t c = pixels_[static_cast<std::size_t>(y * width_ + x)];
            row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(c >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(c >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

constexpr int kSampleHeight = 60;

int table_height(const platform::BitmapFont& font, const platform::BitmapFont& label) {
    return label.height + 16 * (font.height + 3) + 4;
}

// All 256 glyphs, each on a tinted box the size of its cell, labelled with the code's digits.
// Returns the height used, in font pixels.
int draw_table(Canvas& canvas, const platform::BitmapFont& font,
               const platform::BitmapFont& label, int top) {
    const int pitch_x = font.width + 3;
    const int pitch_y = font.height + 3;
    const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        const char column[] = {digits[i], 0};
        canvas.text(label, column, 10 + i * pitch_x, top);
        canvas.text(label, column, 0, top + label.height + i * pitch_y);
    }
    for (int code = 0; code < 256; ++code) {
        const int x = 10 + (code % 16) * pitch_x;
        const int y = top + label.height + (code / 16) * pitch_y;
        canvas.fill(x * kScale, y * kScale, font.width * kScale, font.height * kScale, kCell);
        canvas.glyph(font, code, x, y);
    }
    return table_height(font, label);
}

// A glyph on the renderer's grid: column c, row r at (8c, 9(r - 1)) from the sample's origin.
void cell(Canvas& canvas, const platform::BitmapFont& font, int code, int c, int r, int left,
          int top) {
    canvas.glyph(font, code, left + 8 * c, top + 9 * (r - 1));
}

// Signs three rows tall stacked from their pieces, beside a fraction and a radical, as the
// renderer draws them: "|" on the rows between, a bar on row 8 of the main line's cells.
void draw_samples(Canvas& canvas, const platform::BitmapFont& n2, int top) {
    const int left = 4;
    const int row = 3;  // the main line; the stacks span rows 1 to 5
    struct Stack { int bottom, top, middle; };
    const Stack stacks[] = {{0xB0, 0xB1, 0}, {0xB2, 0xB3, 0}, {0xB4, 0xB5, 0}, {0xB6, 0xB7, 0},
                            {0xB0, 0xB1, 0xB8}, {0xB2, 0xB3, 0xB9}, {0xC3, 0xC2, 0},
                            {0x7C, 0x7C, 0}};
    int c = 0;
    for (const Stack& s : stacks) {
        cell(canvas, n2, s.bottom, c, row + 2, left, top);
        for (int r = row - 1; r <= row + 1; ++r) cell(canvas, n2, 0x7C, c, r, left, top);
        if (s.middle) cell(canvas, n2, s.middle, c, row, left, top);
        cell(canvas, n2, s.top, c, row - 2, left, top);
        cell(canvas, n2, 'x', c + 1, row, left, top);
        c += 3;
    }
    // A radical over three rows: its stem above, the sign at the bottom, the overline on row 1
    // of the top row.
    for (int r = row - 2; r <= row + 1; ++r) cell(canvas, n2, 0xA0, c, r, left, top);
    cell(canvas, n2, 0x40, c, row + 2, left, top);
    canvas.fill((left + 8 * (c + 1)) * kScale, (top + 9 * (row - 2) - 8) * kScale, 8 * 3 * kScale,
                kScale, kRule);
    cell(canvas, n2, 'y', c + 2, row, left, top);
    c += 5;
    // "1/2 + x - 3 = \sqrt{y}" on the main line: the bar spans the fraction's column.
    cell(canvas, n2, '1', c, row - 1, left, top);
    cell(canvas, n2, '2', c, row + 1, left, top);
    canvas.fill((left + 8 * c - 3) * kScale, (top + 9 * row - 1) * kScale, 14 * kScale, kScale,
                kRule);
    const char* rest = "+x-3=";
    for (int i = 0; rest[i]; ++i) cell(canvas, n2, rest[i], c + 1 + i, row, left, top);
    c += 6;
    cell(canvas, n2, 0x40, c, row, left, top);
    canvas.fill((left + 8 * (c + 1)) * kScale, (top + 9 * row - 8) * kScale, 20 * kScale, kScale,
                kRule);
    cell(canvas, n2, 'y', c + 1, row, left, top);
    cell(canvas, n2, 0xBA, c + 3, row, left, top);
    cell(canvas, n2, 0xD2, c + 4, row, left, top);
    cell(canvas, n2, 'x', c + 5, row, left, top);
}

}  // namespace

void write_preview(const std::vector<platform::BitmapFont>& fonts, const std::string& path) {
    if (fonts.size() < 2) throw FatalError("The preview needs the normal and the small font.");
    const platform::BitmapFont& n2 = fonts[0];
    const platform::BitmapFont& n1 = fonts[1];
    const int width = 8 * 44;  // wide enough for the samples' 44 columns
    const int height = 2 + table_height(n2, n1) + table_height(n1, n1) + kSampleHeight;
    Canvas canvas(width * kScale, height * kScale);
    int top = 2;
    top += draw_table(canvas, n2, n1, top);
    top += draw_table(canvas, n1, n1, top);
    draw_samples(canvas, n2, top + 4);
    canvas.write_png(path);
}

}  // namespace qx::fonts
