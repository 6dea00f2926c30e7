// Grading a test's responses again, as the tutor graded them, with the course the test was made
// from: the problem's block as it was made, each try's response graded in its turn through the
// course's grading routine, the score made of the grades as the tutor makes it.
#pragma once

#include <memory>
#include <string>

#include "lang/interpreter.h"
#include "lang/variable_store.h"
#include "store/problem_runner.h"
#include "store/problem_store.h"

namespace qx::tool {

class Regrader {
public:
    // The course's problem file at `course_path`, its index beside it. A course whose index
    // cannot be loaded is a FatalError.
    explicit Regrader(std::string course_path);

    // Grades `tries` tries (1 or 2) of `block`, the problem as made: the first try's response
    // `first`, then the second's `second`. The block is left as the tutor left it; returns the
    // score. A grading routine's error is a FatalError.
    std::int8_t replay(lang::VariableStore& block, int tries, const std::string& first, const std::string& second);

private:
    std::int8_t grade(lang::VariableStore& block);

    std::string course_path_;
    std::unique_ptr<store::ProblemStore> problems_;
    std::unique_ptr<lang::Interpreter> interpreter_;
    std::unique_ptr<store::ProblemRunner> runner_;
};

}  // namespace qx::tool
