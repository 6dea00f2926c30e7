// Writing and reading the font file format, and the reader's refusal of damaged files.
#include <gtest/gtest.h>

#include <functional>

#include "platform/errors.h"
#include "platform/font_file.h"
#include "platform/scratch_folder.h"

namespace qx::platform {
namespace {

BitmapFont sample_font(const std::string& name, int width, int height) {
    BitmapFont font{name, width, height, {}};
    for (int i = 0; i < 256 * height; ++i) font.rows.push_back(static_cast<std::uint8_t>(i * 7));
    return font;
}

// One-row fonts keep the file small, so that every truncation can be tried.
std::vector<std::uint8_t> small_file() {
    return encode_font_file({sample_font("n2", 8, 1), sample_font("n1", 6, 1)});
}

TEST(FontFileTest, ReadsBackWhatWasWritten) {
    const std::vector<BitmapFont> fonts = {sample_font("n2", 8, 18), sample_font("n1", 6, 9)};
    const std::vector<std::uint8_t> bytes = encode_font_file(fonts);
    ASSERT_EQ(bytes.size(), 8u + 2 * 7 + 256 * 18 + 256 * 9);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("QXFON1\x02\x00", 8));

    testing::ScratchFolder folder;
    const std::string path = folder.write("t.fon", std::string(bytes.begin(), bytes.end()));
    const std::vector<BitmapFont> read = read_font_file(path);
    ASSERT_EQ(read.size(), 2u);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(read[i].name, fonts[i].name);
        EXPECT_EQ(read[i].width, fonts[i].width);
        EXPECT_EQ(read[i].height, fonts[i].height);
        EXPECT_EQ(read[i].rows, fonts[i].rows);
    }
}

TEST(FontFileTest, DamagedFilesGiveNoFont) {
    const std::vector<std::uint8_t> good = small_file();
    ASSERT_EQ(decode_font_file(good).size(), 2u);
    // Offsets: header 0-7; first font: name length 8, name 9-10, width 11, height 12, glyph
    // count 13-14, rows 15-270; second font from 271 on.
    using Damage = std::function<void(std::vector<std::uint8_t>&)>;
    const std::pair<const char*, Damage> damages[] = {
        {"magic", [](auto& b) { b[5] = '2'; }},
        {"no fonts", [](auto& b) { b[6] = 0; }},
        {"more fonts than stored", [](auto& b) { b[6] = 3; }},
        {"too many fonts", [](auto& b) { b[6] = 17; }},
        {"empty name", [](auto& b) { b[8] = 0; }},
        {"name runs into the width", [](auto& b) { b[8] = 3; }},
        {"name with a space", [](auto& b) { b[10] = ' '; }},
        {"width 0", [](auto& b) { b[11] = 0; }},
        {"width 9", [](auto& b) { b[11] = 9; }},
        {"height 0", [](auto& b) { b[12] = 0; }},
        {"height 33", [](auto& b) { b[12] = 33; }},
        {"255 glyphs", [](auto& b) { b[13] = 255, b[14] = 0; }},
        {"512 glyphs", [](auto& b) { b[14] = 2; }},
        {"repeated name", [](auto& b) { b[273] = '2'; }},
        {"trailing byte", [](auto& b) { b.push_back(0); }},
    };
    for (const auto& [what, damage] : damages) {
        std::vector<std::uint8_t> bytes = good;
        damage(bytes);
        EXPECT_TRUE(decode_font_file(bytes).empty()) << what;
    }
    for (std::size_t length = 0; length < good.size(); ++length) {
        ASSERT_TRUE(decode_font_file(std::span(good).first(length)).empty()) << length;
    }
}

TEST(FontFileTest, MissingOrTruncatedFileGivesNoFont) {
    testing::ScratchFolder folder;
    EXPECT_TRUE(read_font_file(folder.file("absent.fon")).empty());
    EXPECT_TRUE(read_font_file(folder.file("")).empty());  // the folder itself
    const std::vector<std::uint8_t> good = small_file();
    const std::string path = folder.write("cut.fon", std::string(good.begin(), good.end() - 1));
    EXPECT_TRUE(read_font_file(path).empty());
}

TEST(FontFileTest, RefusesFontsTheFormatCannotHold) {
    const std::pair<std::vector<BitmapFont>, const char*> cases[] = {
        {{sample_font("n2", 9, 4)}, "Font n2: a 9x4 glyph cannot be stored."},
        {{sample_font("wide name here!!", 8, 4)},
         "The font name \"wide name here!!\" cannot be stored."},
        {{sample_font("n2", 8, 4), sample_font("n2", 6, 2)}, "The font name \"n2\" is used twice."},
        {{BitmapFont{"n1", 6, 2, std::vector<std::uint8_t>(100)}},
         "Font n1 has 100 row bytes instead of 512."},
        {{}, "A font file holds 1 to 16 fonts, not 0."},
    };
    for (const auto& [fonts, message] : cases) {
        try {
            encode_font_file(fonts);
            ADD_FAILURE() << message;
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

}  // namespace
}  // namespace qx::platform
