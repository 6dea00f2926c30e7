// Reading and writing the font file. Layout, all counts little-endian:
//
//   file header   0  magic "QXFON1" (6 bytes)
//                 6  u16 number of fonts, 1 to kMaxFontCount
//   each font     0  u8 name length N, 1 to kMaxFontNameLength
//                 1  name, N bytes of printable ASCII, no NUL
//               1+N  u8 glyph width in pixels, 1 to 8
//               2+N  u8 glyph height in pixels, 1 to kMaxFontHeight
//               3+N  u16 glyph count, always 256
//               5+N  glyph rows: 256 x height bytes, glyph c at c x height, bit 7 leftmost
//
// The file ends right after its last font; any byte beyond it, a repeated font name or a value
// outside these limits makes the file malformed, and the reader then gives no font at all, so
// the graphics library never draws from a half-understood file.
#include "platform/font_file.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "platform/errors.h"
#include "platform/file_system.h"

namespace qx::platform {
namespace {

constexpr char kMagic[] = "QXFON1";
constexpr std::size_t kMagicLength = 6;
constexpr std::size_t kFontCountOffset = 6;
constexpr std::size_t kFileHeaderSize = 8;

// Offsets inside one font record, counted from the byte after its name.
constexpr std::size_t kWidthOffset = 0;
constexpr std::size_t kHeightOffset = 1;
constexpr std::size_t kGlyphCountOffset = 2;
constexpr std::size_t kRowsOffset = 4;

// Larger than any file the limits allow, so a huge file is refused before it is read.
constexpr std::size_t kMaxFileSize =
    kFileHeaderSize + kMaxFontCount * (1 + kMaxFontNameLength + kRowsOffset +
                                       std::size_t{kFontGlyphCount} * kMaxFontHeight);

// A bounds-checked cursor over the file's bytes: every read either succeeds or reports that
// the data ended, so no read can pass the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<std::span<const std::uint8_t>> take(std::size_t count) {
        if (count > bytes_.size() - position_) return std::nullopt;
        auto piece = bytes_.subspan(position_, count);
        position_ += count;
        return piece;
    }
    std::optional<unsigned> u8() {
        auto piece = take(1);
        if (!piece) return std::nullopt;
        return (*piece)[0];
    }
    std::optional<unsigned> u16() {
        auto piece = take(2);
        if (!piece) return std::nullopt;
        return unsigned{(*piece)[0]} | (unsigned{(*piece)[1]} << 8);
    }
    bool at_end() const { return position_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

bool valid_name(std::string_view name) {
    if (name.empty() || name.size() > kMaxFontNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

std::optional<BitmapFont> read_font(ByteReader& reader) {
    auto name_length = reader.u8();
    if (!name_length) return std::nullopt;
    auto name = reader.take(*name_length);
    if (!name) return std::nullopt;
    BitmapFont font;
    font.name.assign(name->begin(), name->end());
    if (!valid_name(font.name)) return std::nullopt;

    auto fields = reader.take(kRowsOffset);
    if (!fields) return std::nullopt;
    font.width = (*fields)[kWidthOffset];
    font.height = (*fields)[kHeightOffset];
    const unsigned glyphs = unsigned{(*fields)[kGlyphCountOffset]} |
                            (unsigned{(*fields)[kGlyphCountOffset + 1]} << 8);
    if (font.width < 1 || font.width > kMaxFontWidth) return std::nullopt;
    if (font.height < 1 || font.height > kMaxFontHeight) return std::nullopt;
    if (glyphs != kFontGlyphCount) return std::nullopt;

    auto rows = reader.take(std::size_t{kFontGlyphCount} * static_cast<std::size_t>(font.height));
    if (!rows) return std::nullopt;
    font.rows.assign(rows->begin(), rows->end());
    return font;
}

void put_u16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void check_encodable(const BitmapFont& font) {
    if (!valid_name(font.name)) {
        throw FatalError(format_text("The font name \"%s\" cannot be stored.", font.name.c_str()));
    }
    if (font.width < 1 || font.width > kMaxFontWidth || font.height < 1 ||
        font.height > kMaxFontHeight) {
        throw FatalError(format_text("Font %s: a %dx%d glyph cannot be stored.",
                                     font.name.c_str(), font.width, font.height));
    }
    const std::size_t expected =
        std::size_t{kFontGlyphCount} * static_cast<std::size_t>(font.height);
    if (font.rows.size() != expected) {
        throw FatalError(format_text("Font %s has %zu row bytes instead of %zu.",
                                     font.name.c_str(), font.rows.size(), expected));
    }
}

}  // namespace

std::vector<BitmapFont> decode_font_file(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    auto magic = reader.take(kMagicLength);
    if (!magic || !std::equal(magic->begin(), magic->end(), kMagic)) return {};
    auto count = reader.u16();
    if (!count || *count < 1 || *count > kMaxFontCount) return {};

    std::vector<BitmapFont> fonts;
    for (unsigned i = 0; i < *count; ++i) {
        auto font = read_font(reader);
        if (!font) return {};
        const bool repeated = std::any_of(fonts.begin(), fonts.end(), [&](const BitmapFont& f) {
            return f.name == font->name;
        });
        if (repeated) return {};
        fonts.push_back(std::move(*font));
    }
    if (!reader.at_end()) return {};
    return fonts;
}

std::vector<BitmapFont> read_font_file(const std::string& path) {
    // Opened without waiting, so a pipe or device in the font's place is refused, not waited on.
    const FileContents contents = read_whole_file(system_files(), path, kMaxFileSize);
    if (contents.status != FileContents::Status::read) return {};
    return decode_font_file(contents.bytes);
}

std::vector<std::uint8_t> encode_font_file(const std::vector<BitmapFont>& fonts) {
    if (fonts.empty() || fonts.size() > kMaxFontCount) {
        throw FatalError(format_text("A font file holds 1 to %d fonts, not %zu.", kMaxFontCount,
                                     fonts.size()));
    }
    std::vector<std::uint8_t> out(kMagic, kMagic + kMagicLength);
    static_assert(kFontCountOffset == kMagicLength && kFileHeaderSize == kMagicLength + 2);
    put_u16(out, static_cast<unsigned>(fonts.size()));
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const BitmapFont& font = fonts[i];
        check_encodable(font);
        for (std::size_t j = 0; j < i; ++j) {
            if (fonts[j].name == font.name) {
                throw FatalError(format_text("The font name \"%s\" is used twice.",
                                             font.name.c_str()));
            }
        }
        out.push_back(static_cast<std::uint8_t>(font.name.size()));
        out.insert(out.end(), font.name.begin(), font.name.end());
        out.push_back(static_cast<std::uint8_t>(font.width));
        out.push_back(static_cast<std::uint8_t>(font.height));
        put_u16(out, kFontGlyphCount);
        out.insert(out.end(), font.rows.begin(), font.rows.end());
    }
    return out;
}

}  // namespace qx::platform
