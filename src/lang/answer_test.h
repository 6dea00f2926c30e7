// The answer test an algorithm states with expect (TEXT, RESULT): TEXT is an answer as the
// student would give it, RESULT the grade ('T', 'F' or a digit) the problem's grading routine
// must give it. Running the problem in the tutor does nothing with it; the course check reads
// each call through here and grades the text.
#pragma once

#include <string>

#include "lang/program_tree.h"

namespace qx::lang {

struct AnswerTest {
    std::string text;
    char result = 0;
    int line = 0;  // the course line of the call
};

// The test a call of expect states, its arguments evaluated.
AnswerTest answer_test_of(Node& call);

}  // namespace qx::lang
