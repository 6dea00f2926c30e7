// The whole tutor driven by a key script over a course whose questions end on tall structures:
// the screenshots after every redrawing key show the question's pixels exactly as the first
// drawing showed them, and the first drawing puts nothing of the question where the answer goes.
// The bundled course's drawings leave the answer room in the window.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/scratch_folder.h"

namespace qx::shell {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kWindowTop = 42;   // the problem window's first row
constexpr int kWindowLeft = 8;
constexpr int kRowHeight = 9;
constexpr int kLongestQuestionRun = 400;  // the answer line is longer than any run of a question

// The screenshot as one byte a pixel: 1 for black, 0 for anything else; empty if unreadable.
std::vector<std::uint8_t> read_black(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_GRAY;
    std::vector<png_byte> grey(PNG_IMAGE_SIZE(image));
    const bool read = image.width == kWidth && image.height == kHeight &&
                      png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr);
    png_image_free(&image);
    if (!read) return {};
    std::vector<std::uint8_t> black(grey.size());
    for (std::size_t i = 0; i < grey.size(); ++i) black[i] = grey[i] == 0;
    return black;
}

// The row of the answer line: the first row with a run of black longer than any question has.
int answer_line_row(const std::vector<std::uint8_t>& black) {
    for (int y = kWindowTop; y < kHeight; ++y) {
        int run = 0;
        for (int x = 0; x < kWidth; ++x) {
            run = black[static_cast<std::size_t>(y * kWidth + x)] ? run + 1 : 0;
            if (run > kLongestQuestionRun) return y;
        }
    }
    return -1;
}

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* const kRedrawKeys[] = {"F3", "F5", "Shift+F2", "F7", "F8", "Enter", "Esc"};
constexpr int kProblems = 5;

TEST(QuestionPixels, NoRedrawKeyTouchesATallQuestion) {
    platform::testing::ScratchFolder folder;
    const std::string dir = folder.file("");
    const std::string source = QX_SOURCE_DIR, build = QX_BUILD_DIR;
    ASSERT_EQ(run("cp '" + source + "/fonts/tutorial.fon' '" + source +
                  "/tests/shell/fixtures/tall_questions.txt' '" + dir + "' && cd '" + dir + "' && '" +
                  build + "/qxtool' index tall_questions.txt"), 0);
    std::string keys = "Enter Down Enter\n";
    for (int p = 1; p <= kProblems; ++p) {
        keys += "shot p" + std::to_string(p) + "_first\n";
        for (const char* key : kRedrawKeys)
            keys += std::string(key) + "\nshot p" + std::to_string(p) + "_" + key + "\nEsc\n";
        keys += "PgDn\n";
    }
    folder.write("keys.txt", keys);
    ASSERT_EQ(run("cd '" + dir + "' && mkdir -p shots && QX_VIDEO=headless QX_KEYS=keys.txt QX_SHOTS=shots '" +
                  build + "/qxtut' /tall_questions"), 0);

    for (int p = 1; p <= kProblems; ++p) {
        SCOPED_TRACE("problem " + std::to_string(p));
        const std::string shot = dir + "shots/p" + std::to_string(p) + "_";
        const std::vector<std::uint8_t> first = read_black(shot + "first.png");
        ASSERT_FALSE(first.empty());
        const int rule = answer_line_row(first);
        ASSERT_GT(rule, kWindowTop);
        // The answer's first row: the work area the cursor starts in, above the answer line.
        const int answer_top = rule + 1 - 2 * kRowHeight;
        int question_ink_below = 0;
        for (int y = answer_top; y < rule; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool cursor_cell = x >= kWindowLeft + 8 && x < kWindowLeft + 16;
                if (!cursor_cell && first[static_cast<std::size_t>(y * kWidth + x)]) ++question_ink_below;
            }
        }
        EXPECT_EQ(question_ink_below, 0) << "pixels of the question in the answer area";
        const auto question = [&](const std::vector<std::uint8_t>& black) {
            return std::vector<std::uint8_t>(black.begin() + kWindowTop * kWidth, black.begin() + answer_top * kWidth);
        };
        for (const char* key : kRedrawKeys) {
            const std::vector<std::uint8_t> after = read_black(shot + key + ".png");
            ASSERT_FALSE(after.empty()) << key;
            EXPECT_TRUE(question(after) == question(first)) << "after " << key;
        }
    }
}

// The bundled free responses with a drawing: the answer line lies low enough above the
// window's lower edge that a definite integral (three rows of text) typed below it stays in view.
TEST(QuestionPixels, BundledDrawingsLeaveRoomForTheAnswer) {
    constexpr int kWindowBottom = 438;
    constexpr int kDefiniteIntegralHeight = 6 * kRowHeight;
    const int problems[] = {107, 204, 303, 506, 703, 903, 1103, 1205, 1303};
    platform::testing::ScratchFolder folder;
    const std::string dir = folder.file("");
    const std::string source = QX_SOURCE_DIR, build = QX_BUILD_DIR;
    for (const int problem : problems) {
        SCOPED_TRACE("problem " + std::to_string(problem));
        const std::string out = dir + std::to_string(problem);
        ASSERT_EQ(run("'" + build + "/qxtool' preview '" + source + "/courses/zedevur.txt' " +
                      std::to_string(problem) + " -o '" + out + "' --font '" + source +
                      "/fonts/tutorial.fon' >/dev/null"), 0);
        const std::vector<std::uint8_t> shot = read_black(out + "/problem.png");
        ASSERT_FALSE(shot.empty());
        const int rule = answer_line_row(shot);
        ASSERT_GT(rule, kWindowTop);
        EXPECT_LE(rule + 1 + kDefiniteIntegralHeight, kWindowBottom);
    }
}

}  // namespace
}  // namespace qx::shell
