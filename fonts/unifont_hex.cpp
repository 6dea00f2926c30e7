// Parsing of the ".hex" source font.
#include "unifont_hex.h"

#include <fstream>
#include <optional>
#include <string_view>

#include "platform/errors.h"

namespace qx::fonts {
namespace {

std::optional<unsigned> hex_value(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// A 16-pixel row becomes 8 pixels: each output pixel is set when either of its two source
// pixels is, so thin strokes survive the narrowing.
std::uint8_t folded(unsigned wide_row) {
    unsigned narrow = 0;
    for (int x = 0; x < 8; ++x) {
        if ((wide_row >> (14 - 2 * x)) & 3) narrow |= 0x80u >> x;
    }
    return static_cast<std::uint8_t>(narrow);
}

std::optional<std::array<std::uint8_t, kSourceHeight>> parse_rows(std::string_view digits) {
    const std::size_t per_row = digits.size() / kSourceHeight;
    if (digits.size() % kSourceHeight != 0 || (per_row != 2 && per_row != 4)) return std::nullopt;
    std::array<std::uint8_t, kSourceHeight> rows{};
    for (int y = 0; y < kSourceHeight; ++y) {
        auto row = hex_value(digits.substr(static_cast<std::size_t>(y) * per_row, per_row));
        if (!row) return std::nullopt;
        rows[static_cast<std::size_t>(y)] =
            per_row == 2 ? static_cast<std::uint8_t>(*row) : folded(*row);
    }
    return rows;
}

}  // namespace

UnifontHex UnifontHex::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw FatalError(format_text("Cannot open the source font %s.", path.c_str()));
    UnifontHex font;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        std::optional<unsigned> code;
        std::optional<std::array<std::uint8_t, kSourceHeight>> rows;
        if (colon != std::string::npos) {
            code = hex_value(std::string_view(line).substr(0, colon));
            rows = parse_rows(std::string_view(line).substr(colon + 1));
        }
        if (!code || !rows) {
            throw FatalError(format_text("Line %d of %s is not a glyph.", number, path.c_str()));
        }
        font.glyphs_[static_cast<char32_t>(*code)] = *rows;
    }
    if (in.bad()) throw FatalError(format_text("Cannot read the source font %s.", path.c_str()));
    return font;
}

bool UnifontHex::has(char32_t code_point) const { return glyphs_.count(code_point) != 0; }

std::vector<std::uint8_t> UnifontHex::glyph(char32_t code_point) const {
    auto found = glyphs_.find(code_point);
    if (found == glyphs_.end()) {
        throw FatalError(format_text("The source font has no glyph for U+%04X.",
                                     static_cast<unsigned>(code_point)));
    }
    return {found->second.begin(), found->second.end()};
}

}  // namespace qx::fonts
