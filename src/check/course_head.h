// The head of a course file as the menu and the builder read it: the title block, the
// tutorial list with its closing blank line, and each tutorial's selection.
#pragma once

#include <string>
#include <vector>

#include "check/course_text.h"
#include "store/selection.h"

namespace qx::check {

struct Tutorial {
    std::string name;
    int name_line = 0;
    int selection_line = 0;
    std::vector<store::SelectionSlot> slots;
};

struct CourseHead {
    std::vector<Tutorial> tutorials;
    int first_body_line = 1;  // the first line after the blank line that ends the list
};

CourseHead read_course_head(const CourseText& course, Findings& findings);

}  // namespace qx::check
