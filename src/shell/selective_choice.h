// The selective-choice screen: five statements judged true or false one at a time, with the
// answer grid that shows the five judgements so far.
#pragma once

#include "platform/key_codes.h"
#include "shell/grading.h"
#include "shell/session_context.h"

namespace qx::shell {

class SelectiveChoiceScreen {
public:
    SelectiveChoiceScreen(SessionContext& session, Grading& grading)
        : session_(session), screen_(session.screen), block_(session.block), grading_(grading) {}

    // Draws the question, the grid and the first statement; the loop then waits for
    // judgements.
    void show();
    void next_statement();
    // A click on the answer grid: the statement whose number or judgement was clicked is
    // shown, as Next statement would reach it; a click elsewhere does nothing.
    void click(platform::PointerPosition at);
    void answer_true();
    void answer_false();
    // Grades the five judgements, or asks for all five when one is missing.
    void check();

    // The statement shown, from 0.
    int choice_cursor() const { return choice_cursor_; }

private:
    void draw_answer_grid();
    void judge(char judgement);

    SessionContext& session_;
    Screen& screen_;
    lang::VariableStore& block_;  // the session's working block, whose response is the judgements
    Grading& grading_;
    int choice_cursor_ = 0;
};

}  // namespace qx::shell
