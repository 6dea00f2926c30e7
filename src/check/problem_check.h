// Checking one problem of a course: its algorithm compiled and built for each seed (EJECT
// parts included), the variables every part sets, its texts laid out, and its own answer and
// wrong answers graded by the grading routine its key names.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check/course_text.h"
#include "store/index_record.h"

namespace qx::check {

// The texts of a course as its marker lines place them, sorted by number.
struct CourseProblems {
    const CourseText& course;
    const std::vector<store::IndexRecord>& records;
    // Offsets of the grading routines that do not compile; their one finding says so, and
    // grading with them is not tried.
    std::set<std::uint32_t> broken_routines;

    const store::IndexRecord* find(int number) const;
};

struct ProblemOutcome {
    Findings findings;
    // The most records one build of the problem wrote (EJECT parts and the last part).
    int most_records = 1;
    // The answer tests (expect calls) graded, over every seed.
    int answer_tests = 0;
};

ProblemOutcome check_problem(const CourseProblems& problems, const store::IndexRecord& problem, int seeds);

// Compiles grading routine `routine` alone, so that a routine no problem reaches is checked too.
Findings check_grading_compiles(const CourseProblems& problems, const store::IndexRecord& routine);

// What a student types below the line to give `answer` after `prompt`: the answer alone when
// it already begins with the prompt (blanks aside), else the prompt followed by the answer.
std::string typed_answer(std::string_view prompt, std::string_view answer);

// The line an algorithm's message names (its last listing's line number, or "line N"), else
// `fallback`.
int line_named_in(const std::string& message, int fallback);

}  // namespace qx::check
