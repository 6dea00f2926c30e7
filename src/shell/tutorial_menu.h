// The title screen and the tutorial menu: the problem file's tutorial list shown with a
// selection that scrolls, and the chosen tutorial prepared into a fresh state file.
#pragma once

#include <vector>

#include "shell/session_context.h"
#include "shell/tutorial_list.h"

namespace qx::shell {

// The previous tutorial is a test: said in a message box, and the menu comes back.
inline constexpr const char* kTestNotInTutorialModeMessage =
    "This file is a test, and a test opens only in test mode. To sit it, start qxtut test, or open the "
    "page with ?test in its address.";

// Where the title screen puts the course's title block: a line every two rows from row 8,
// between columns 2 and 78, above the banner's first line. A title line that needs more room
// is overprinted by the next.
namespace title_screen {
inline constexpr graphics::WindowSpec kMenuWindow{8, 8, 632, 472, 15, 0, 9};
inline constexpr int kFirstTitleRow = 8;
inline constexpr int kRowsPerTitleLine = 2;
inline constexpr int kTitleLeft = 2;
inline constexpr int kTitleRight = 78;
inline constexpr int kBannerRows[] = {48, 50};
}  // namespace title_screen

class TutorialMenu {
public:
    explicit TutorialMenu(SessionContext& session) : session_(session), screen_(session.screen) {}

    // Opens the menu window with the problem file's title block, and waits for a key.
    void show_title_screen();
    // Reads the tutorial list again, selects its first entry and draws the menu.
    void read_tutorial_list();
    void draw_menu();
    void move_selection_up(int n);
    void move_selection_down(int n);
    // Builds the selected tutorial into the state file; the previous tutorial is resumed as
    // it is. The list is read again before the menu shows next. False when there is nothing
    // to open: the previous tutorial is a test, which only test mode opens.
    bool prepare_tutorial();
    // The builder's progress line, once per problem built.
    void show_problems_to_go(int total);
    void close_window() { screen_.windows().close_window(window_); }

    const std::vector<TutorialEntry>& tutorial_list() const { return list_; }
    int selected_entry() const { return selected_; }
    int first_visible_entry() const { return first_visible_; }

private:
    void draw_menu_entry(int entry, bool highlighted);

    SessionContext& session_;
    Screen& screen_;
    graphics::WindowHolder window_;
    graphics::WindowHolder preparing_box_;
    std::vector<TutorialEntry> list_;
    int selected_ = 0;
    int first_visible_ = 0;
    int problems_done_ = 0;
};

}  // namespace qx::shell
