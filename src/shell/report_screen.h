// The performance report on screen: its figures taken from the header, the overall result
// written back into the state file, and the report window with its pages.
#pragma once

#include "shell/report.h"
#include "shell/session_context.h"

namespace qx::shell {

class ReportScreen {
public:
    explicit ReportScreen(SessionContext& session) : session_(session), screen_(session.screen) {}

    // Reads the header, writes the result (in a test, the finished mark) and opens the report
    // on its first page.
    void show();
    // PgDn or PgUp on a report of several pages; false when the report has no pages to turn.
    bool turn_page(int key);
    void close_window();
    int page() const { return page_; }

private:
    void draw_page();

    SessionContext& session_;
    Screen& screen_;
    graphics::WindowHolder window_;
    ReportFigures figures_;
    int page_ = 0;
};

}  // namespace qx::shell
