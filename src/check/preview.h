// Previews of one problem as the tutor draws it: the problem screen as first shown, its math
// help, and its solution as shown after a wrong second try, written as PNG screenshots.
#pragma once

#include <cstdint>
#include <string>

namespace qx::check {

struct PreviewRequest {
    std::string course_path;
    int problem = 0;
    std::int64_t seed = 1;       // the clock the problem is built and graded with
    std::string folder;          // problem.png, help.png and solution.png are written here
    std::string font_path;
};

// Builds a one-problem tutorial of the course (through an index made from its marker lines, so
// a stale index beside it does not matter) and draws it headless. Faults are FatalError with
// the message the tutor would show.
void preview_problem(const PreviewRequest& request);

}  // namespace qx::check
