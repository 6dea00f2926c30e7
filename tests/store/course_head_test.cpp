// One course head read both ways: what the menu keeps of it, and what the check reports.
#include <gtest/gtest.h>

#include "platform/file_handle.h"
#include "store/course_head.h"

namespace qx::store {
namespace {

struct Reading {
    std::vector<std::string> names;
    std::vector<int> finding_lines;
};

Reading read_head(const std::string& bytes, bool strict) {
    FileHandle file(std::tmpfile());
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    std::rewind(file.get());
    FileLines lines(file.get());
    Findings findings;
    const CourseHead head = read_course_head(lines, strict ? ReadMode::strict(findings) : ReadMode::lenient());
    Reading reading;
    for (const HeadTutorial& tutorial : head.tutorials) reading.names.push_back(tutorial.name);
    for (const Finding& finding : findings.list()) reading.finding_lines.push_back(finding.line);
    return reading;
}

TEST(CourseHead, LenientReadingKeepsWhatTheStrictOneReports) {
    const std::string long_name(85, 'n');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lenient_names;
        std::vector<std::string> strict_names;
        std::vector<int> strict_finding_lines;
    };
    const std::vector<Case> cases = {
        {"well formed", "*\nTitle\n*\nFirst\n1 2\n\n#problem 1\n", {"First"}, {"First"}, {}},
        {"a marker read as a tutorial", "First\n1\n#problem 1\n2\n", {"First", "#problem 1"}, {"First"}, {3}},
        {"a name cut to what the menu shows", long_name + "\r\n1\n\n", {long_name.substr(0, 79)}, {long_name}, {1}},
        {"a list that runs to the end", "First\n1\n", {"First"}, {"First"}, {2}},
        {"a title block never closed", "*\nFirst\n1\n", {}, {}, {1}},
        {"a selection that selects nothing", "First\n(1 2\n\n", {"First"}, {"First"}, {2, 2}},
    };
    for (const Case& c : cases) {
        const Reading lenient = read_head(c.bytes, false);
        const Reading strict = read_head(c.bytes, true);
        EXPECT_EQ(lenient.names, c.lenient_names) << c.what;
        EXPECT_TRUE(lenient.finding_lines.empty()) << c.what;
        EXPECT_EQ(strict.names, c.strict_names) << c.what;
        EXPECT_EQ(strict.finding_lines, c.strict_finding_lines) << c.what;
    }
}

}  // namespace
}  // namespace qx::store
