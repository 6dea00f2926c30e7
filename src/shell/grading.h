// Grading a response: the problem's grading routine run on the working block, its result
// turned into tries and a score, and the feedback of each try shown in the problem window.
#pragma once

#include <string>

#include "shell/session_context.h"

namespace qx::shell {

class Grading {
public:
    explicit Grading(SessionContext& session) : session_(session), screen_(session.screen), block_(session.block) {}

    // Grades the response in the working block, saves the problem and shows the feedback;
    // the loop then waits in the feedback state.
    void grade_response();

private:
    void run_grading();
    std::string solutions_text() const;
    std::string wrong_answer_tutorial();
    void show_feedback(const std::string& feedback);

    SessionContext& session_;
    Screen& screen_;
    lang::VariableStore& block_;  // the session's working block, graded in place
};

}  // namespace qx::shell
