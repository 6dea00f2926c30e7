// The head of a course file as the menu and the builder read it: the title block, the
// tutorial list with its closing blank line, and each tutorial's selection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/course_text.h"

namespace qx::check {

struct Tutorial {
    std::string name;
    int name_line = 0;
    int selection_line = 0;
    // One entry per problem the builder draws: a single number, or the members of a group.
    std::vector<std::vector<int>> slots;
};

struct CourseHead {
    std::vector<Tutorial> tutorials;
    int first_body_line = 1;  // the first line after the blank line that ends the list
};

// Walks a selection as the builder does and reports, at `line`, what it would silently drop or
// misread; gives the problems it draws, a slot each.
std::vector<std::vector<int>> read_selection(std::string_view text, int line, Findings& findings);

CourseHead read_course_head(const CourseText& course, Findings& findings);

}  // namespace qx::check
