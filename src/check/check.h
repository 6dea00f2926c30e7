// The course checker: reads a course as a student would meet it (its title block, tutorial
// list, selections and the index it makes in memory, then every problem built for several seeds, its texts laid out
// and its own answer graded) and reports each fault at a line of the course file. Used by
// qxtool check; nothing here ends the program, every fault becomes a finding.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/findings.h"

namespace qx::check {

// Findings are those of the store's strict readings, which the check gathers with its own.
using store::Finding;
using store::Severity;

struct CheckOptions {
    int seeds = 100;                 // every problem is built for the seeds 1..seeds
    std::optional<int> problem;      // only this problem's algorithm, when given
    int jobs = 1;                    // problems checked side by side
    // Called after each problem checked, from the thread that called check_course.
    std::function<void(int done, int total)> progress;
};

struct CheckReport {
    int problems = 0;
    int tutorials = 0;
    int seeds = 0;
    int answer_tests = 0;           // expect calls graded, over every seed
    std::vector<Finding> findings;  // in the order of their lines

    int count(Severity severity) const;
};

// Checks the course file at `course_path`; an index beside it that no longer matches the course
// is a warning, and none is needed. A course file that cannot be read is a FatalError.
CheckReport check_course(const std::string& course_path, const CheckOptions& options);

// "COURSE.txt:LINE: error: MESSAGE" with the course file's name as given.
std::string format_finding(const std::string& course_name, const Finding& finding);
// "checked P problems, T tutorials, N seeds, X answer tests: E errors, W warnings"
std::string format_summary(const CheckReport& report);

}  // namespace qx::check
