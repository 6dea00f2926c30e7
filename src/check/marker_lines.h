// Lines that look like marker lines but are not read as markers: indented, or with the word
// misspelt or in capitals. The indexer reads such a line as part of the text before it, so its
// fault would show lines away, as a compile error or a problem without its routine.
#pragma once

#include "check/course_text.h"

namespace qx::check {

// Each such line of `course` as an error at its own line.
void check_marker_lookalikes(const CourseText& course, Findings& findings);

}  // namespace qx::check
