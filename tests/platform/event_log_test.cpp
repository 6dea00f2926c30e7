// Escaping of event-log texts and the lines the log holds.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/platform.h"
#include "scratch_folder.h"

namespace qx::platform {
namespace {

TEST(EventLogTest, EscapesAllButPrintableAsciiAndReversesIt) {
    EXPECT_EQ(escape_text(std::string("a\\b\n\xff\x7f ~", 8)), "a\\x5Cb\\x0A\\xFF\\x7F ~");
    EXPECT_EQ(escape_text(std::string("\0", 1)), "\\x00");

    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
    const std::string escaped = escape_text(every_byte);
    for (const char ch : escaped) ASSERT_TRUE(ch >= 0x20 && ch <= 0x7E);
    EXPECT_EQ(unescape_text(escaped), every_byte);

    const std::pair<const char*, const char*> unescapes[] = {
        {R"(\\)", "\\"},        {R"(\x4a\x4A)", "JJ"}, {R"(a\qb)", "a\\qb"},
        {R"(\x4)", "\\x4"},     {R"(\xZZ)", "\\xZZ"},  {R"(end\)", "end\\"},
    };
    for (const auto& [text, bytes] : unescapes) EXPECT_EQ(unescape_text(text), bytes) << text;
}

TEST(EventLogTest, AppendsOneLinePerEvent) {
    testing::ScratchFolder folder;
    const std::string path = folder.write("events.log", "earlier\n");
    {
        EventLog log(path);
        log.tone(2000, 15);
        log.box("Time has expired.");
        log.text(3, 10, "\x01\\");
        log.shot("menu");
        log.exit(1);
        // Each line is on disk at once, before the log is closed.
        EXPECT_EQ(testing::ScratchFolder::read(path),
                  "earlier\ntone 2000 15\nbox Time has expired.\ntext 3 10 \\x01\\x5C\nshot "
                  "menu\nexit 1\n");
    }
    EXPECT_THROW({ EventLog failing("/nonexistent/folder/events.log"); }, FatalError);
}

}  // namespace
}  // namespace qx::platform
