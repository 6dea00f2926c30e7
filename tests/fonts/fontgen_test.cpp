// The committed font file and character ROM are what the font builder makes from the source
// font, so neither was edited by hand nor left behind a change of the builder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "platform/scratch_folder.h"

namespace qx::platform {
namespace {

constexpr const char* kSourceFont = "/usr/share/unifont/unifont.hex";

TEST(FontgenTest, RegeneratesTheCommittedFiles) {
    if (!std::filesystem::exists(kSourceFont)) GTEST_SKIP() << "no " << kSourceFont;
    const std::string fontgen = QX_BUILD_DIR "/fontgen";
    if (!std::filesystem::exists(fontgen)) GTEST_SKIP() << "fontgen is not built";
    testing::ScratchFolder folder;
    const std::string command = "'" + fontgen + "' " + kSourceFont + " '" +
                                folder.file("tutorial.fon") + "' --text-rom '" +
                                folder.file("text_font.cpp") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    using Folder = testing::ScratchFolder;
    EXPECT_TRUE(Folder::read(folder.file("tutorial.fon")) ==
                Folder::read(QX_SOURCE_DIR "/fonts/tutorial.fon"))
        << "fonts/tutorial.fon differs from what fontgen builds";
    EXPECT_TRUE(Folder::read(folder.file("text_font.cpp")) ==
                Folder::read(QX_SOURCE_DIR "/src/platform/text_font.cpp"))
        << "src/platform/text_font.cpp differs from what fontgen builds";
}

TEST(FontgenTest, ReportsAnUnreadableSourceAndAWrongCommand) {
    const std::string fontgen = QX_BUILD_DIR "/fontgen";
    if (!std::filesystem::exists(fontgen)) GTEST_SKIP() << "fontgen is not built";
    testing::ScratchFolder folder;
    const std::string bad = folder.write("bad.hex", "0041:0000\n");
    const std::string out = folder.file("out.fon");
    auto run = [&](const std::string& arguments) {
        const int status = std::system(("'" + fontgen + "' " + arguments + " 2>/dev/null").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("'" + bad + "' '" + out + "'"), 1);
    EXPECT_EQ(run("'" + folder.file("absent.hex") + "' '" + out + "'"), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(run("only-one-word"), 2);
    EXPECT_EQ(run("a b --unknown c"), 2);
}

}  // namespace
}  // namespace qx::platform
