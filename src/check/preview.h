// Previews of problems as the tutor draws them: each part's problem screen as first shown, its
// math help, and its solution as shown after a wrong second try, written as PNG screenshots;
// and a contact sheet of a whole course, every problem at a few seeds beside the check's
// findings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qx::check {

struct PreviewRequest {
    std::string course_path;
    int problem = 0;
    std::int64_t seed = 1;       // the clock the problem is built and graded with
    std::string folder;          // problem.png, help.png and solution.png are written here
    std::string font_path;
};

// What a preview wrote: one part's screens in `folder`, or each part's in folder/part1/,
// folder/part2/ ... (the folders relative to the request's).
struct PreviewResult {
    std::vector<std::string> part_folders;  // "" for a problem of one part
    int first_place = 1;                    // the number the tutor heads its first part with
};

// Builds the problem alone (through an index made from its marker lines, so a stale index
// beside it does not matter), the same instance qxtool check builds for the seed, and draws
// every part headless, headed with the number the tutor gives it in the first tutorial that
// selects it. Faults are FatalError with the message the tutor would show.
PreviewResult preview_problem(const PreviewRequest& request);

struct ContactSheetRequest {
    std::string course_path;
    std::string folder;  // DIR/N/seedS/... and DIR/index.html
    std::string font_path;
    std::vector<std::int64_t> seeds = {1, 2, 3};
};

// Previews every problem of the course at each seed and writes DIR/index.html: a row per
// problem with its number, its marker line, its screens and the check's findings on its lines.
// A problem that cannot be drawn shows its message in place of the screens.
void preview_course(const ContactSheetRequest& request);

}  // namespace qx::check
