// The check's reading of a course's head: the store's strict reading over the course text it
// holds in memory.
#pragma once

#include "check/course_text.h"
#include "store/course_head.h"

namespace qx::check {

store::CourseHead read_course_head(const CourseText& course, Findings& findings);

}  // namespace qx::check
