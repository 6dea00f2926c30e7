// The marker lines of a problem file and the index records built from them.
#include <gtest/gtest.h>

#include "store/course_indexer.h"

namespace qx::store {
namespace {

std::string cut(const std::string& course, std::uint32_t offset, std::uint16_t length) {
    return course.substr(offset, length);
}

TEST(CourseIndexer, CutsOutExactlyTheMarkedTexts) {
    const std::string course =
        "*\nTitle\n*\nTutorial\n1 2\n\n"
        "#problem 2\nprocedure two;\r\nbegin end;\n"
        "#grade 2 -1\ngrade two\n"
        "#end\nignored\n"
        "#problem -1\nminus one\n"
        "#grade 7\ngrade seven";
    const std::string with_seven = course + "\n#problem 7\nseven";
    const IndexBuild build = build_course_index(with_seven);
    ASSERT_EQ(build.error, "");
    ASSERT_EQ(build.records.size(), 3u);
    EXPECT_EQ(build.records[0].number, -1);
    EXPECT_EQ(build.records[1].number, 2);
    EXPECT_EQ(build.records[2].number, 7);
    const IndexRecord& two = build.records[1];
    EXPECT_EQ(cut(with_seven, two.text_offset, two.text_length), "procedure two;\r\nbegin end;\n");
    EXPECT_EQ(cut(with_seven, two.grading_offset, two.grading_length), "grade two\n");
    const IndexRecord& minus = build.records[0];
    EXPECT_EQ(cut(with_seven, minus.text_offset, minus.text_length), "minus one\n");
    EXPECT_EQ(minus.grading_offset, two.grading_offset);
    const IndexRecord& seven = build.records[2];
    EXPECT_EQ(cut(with_seven, seven.grading_offset, seven.grading_length), "grade seven\n");
    EXPECT_EQ(cut(with_seven, seven.text_offset, seven.text_length), "seven");

    const std::vector<std::uint8_t> bytes = encode_index(build.records);
    ASSERT_EQ(bytes.size(), 42u);
    EXPECT_EQ(bytes[12], 0xFF);  // -1, little-endian
    EXPECT_EQ(bytes[13], 0xFF);
}

TEST(CourseIndexer, ErrorsNameTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x\n#problem\n", "line 2: malformed marker \"#problem\""},
        {"#problem 1 2\n", "line 1: malformed marker \"#problem 1 2\""},
        {"#grade one\n", "line 1: malformed marker \"#grade one\""},
        {"#problem 40000\n", "line 1: malformed marker \"#problem 40000\""},
        {"#end now\n", "line 1: malformed marker \"#end now\""},
        {"#problem 1\na\n#grade 1\nb\n#problem 1\nc\n", "line 5: problem 1 is given twice"},
        {"#problem 1\na\n#grade 1 1\n", "line 3: grading routine 1 is given twice"},
        {"#problem 1\na\n#grade 1\n#problem 3\n", "line 4: problem 3 has no grading routine"},
        {"#problem 1\na\n#grade 1 9\n", "line 3: grading routine 9 has no problem"},
    };
    for (const auto& [course, message] : cases) {
        const IndexBuild build = build_course_index(course);
        EXPECT_EQ(build.error, message) << course;
        EXPECT_TRUE(build.records.empty());
    }
    // Lines that merely start with "#" are ordinary text.
    EXPECT_EQ(build_course_index("#problems\n#gradebook 1\n# 5\n").error, "");
}

}  // namespace
}  // namespace qx::store
