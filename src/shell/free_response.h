// The free-response screen: the problem's texts, and the answer below the answer line, typed
// in the formula editor.
#pragma once

#include "editor/editor.h"
#include "shell/session_context.h"

namespace qx::shell {

class FreeResponseScreen {
public:
    FreeResponseScreen(SessionContext& session, editor::Editor& editor)
        : session_(session), screen_(session.screen), block_(session.block), editor_(editor) {}

    // Draws the problem and starts the editor on its response; the loop then edits.
    void show();

private:
    SessionContext& session_;
    Screen& screen_;
    lang::VariableStore& block_;  // the session's working block, whose response is edited
    editor::Editor& editor_;
};

}  // namespace qx::shell
