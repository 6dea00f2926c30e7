// The multiple-choice screen: five candidates shown one at a time beside the question, one of
// them chosen and graded.
#pragma once

#include "shell/grading.h"
#include "shell/session_context.h"

namespace qx::shell {

class MultipleChoiceScreen {
public:
    MultipleChoiceScreen(SessionContext& session, Grading& grading)
        : session_(session), screen_(session.screen), block_(session.block), grading_(grading) {}

    // Draws the question and the first candidate; the loop then waits for a choice.
    void show();
    void next_candidate();
    // Chooses the candidate shown, keeps the numbering in the header and grades the choice.
    void select_candidate();

    // The candidate shown (1 to 5) and the turn of the numbering that makes the first one
    // shown choice 1.
    int choice_cursor() const { return choice_cursor_; }
    int rotation() const { return rotation_; }

private:
    void draw_candidate();
    int shown_number(int candidate) const;

    SessionContext& session_;
    Screen& screen_;
    lang::VariableStore& block_;  // the session's working block, whose response is the choice
    Grading& grading_;
    int choice_cursor_ = 0;
    int rotation_ = 0;
};

}  // namespace qx::shell
