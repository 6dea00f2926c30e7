// Handing the course text's lines to the strict reading of the head.
#include "check/course_head.h"

namespace qx::check {

namespace {

// The lines as the check counts them: an empty file is one empty line.
class CourseTextLines final : public store::CourseLines {
public:
    explicit CourseTextLines(const CourseText& course) : course_(course) {}

    bool next(std::size_t limit, std::string& line) override {
        if (next_ > course_.line_count()) return false;
        line = course_.raw_line(next_++).substr(0, limit);
        return true;
    }

private:
    const CourseText& course_;
    std::size_t next_ = 1;
};

}  // namespace

store::CourseHead read_course_head(const CourseText& course, Findings& findings) {
    CourseTextLines lines(course);
    return store::read_course_head(lines, store::ReadMode::strict(findings));
}

}  // namespace qx::check
