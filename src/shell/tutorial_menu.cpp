// The title screen, the tutorial menu built from the problem file's tutorial list, moving the
// selection with scrolling, and preparing the chosen tutorial into a fresh state file.
#include "shell/tutorial_menu.h"

#include "mathtext/codes.h"
#include "platform/errors.h"
#include "platform/file_handle.h"
#include "platform/input_file.h"
#include "shell/problem_drawing.h"
#include "store/index_record.h"
#include "store/test_file.h"

namespace qx::shell {

namespace {

// The title block and the tutorial list are read line by line from the head of the problem
// file, the texts by the index's offsets: a file they cannot reach the end of is refused.
FileHandle open_problem_file(const std::string& path) {
    platform::check_input_file(path, store::kMaxProblemFileSize);
    return open_file(path, "r");
}

using title_screen::kMenuWindow;
constexpr graphics::WindowSpec kPreparingBox{200, 200, 360, 220, 15, 0, 6};
constexpr const char* kProductTitle = "QX Tutor";
constexpr const char* kBannerLines[] = {"QX Tutor: tutorials and tests in mathematics",
                                        "Press any key to see the tutorials."};
constexpr const int (&kBannerLineRows)[2] = title_screen::kBannerRows;
constexpr int kBannerColumn = 20;
constexpr int kVisibleEntries = 23;
constexpr int kFirstEntryLine = 6;

std::string red(const char* text) {
    const std::string mark(1, static_cast<char>(mathtext::MT_RED));
    return mark + text + mark;
}

int entry_line(int entry, int first_visible) { return kFirstEntryLine + 2 * (entry - first_visible); }

}  // namespace

void TutorialMenu::show_title_screen() {
    window_ = screen_.windows().open_window(kMenuWindow, false);
    screen_.windows().select_window(*window_);
    int row = 3, column = 30;
    draw_text(screen_, row, column, red(kProductTitle), 2, 78);

    session_.store.index().load_index(session_.paths.index);
    FileHandle file = open_problem_file(session_.paths.problem_file);
    if (!file) throw FatalError("Datafile not found.");
    const std::vector<std::string> title = read_title_lines(file.get());
    file = FileHandle{};
    row = title_screen::kFirstTitleRow;
    for (const std::string& line : title) {
        int line_row = row;
        column = title_screen::kTitleLeft;
        draw_text(screen_, line_row, column, line, title_screen::kTitleLeft, title_screen::kTitleRight);
        // A line wider than the window wraps onto the rows below it, and a fraction reaches
        // down: the next line starts below everything this one covered.
        row = screen_.renderer().first_free_row();
    }
    for (std::size_t i = 0; i < std::size(kBannerLines); ++i) {
        row = kBannerLineRows[i];
        column = kBannerColumn;
        draw_text(screen_, row, column, kBannerLines[i], 1, 0);
    }
    session_.platform.tell_screen("title");
    screen_.wait_key();
}

void TutorialMenu::read_tutorial_list() {
    list_.clear();
    const bool previous = platform::file_opens(session_.paths.state_file);
    FileHandle file = open_problem_file(session_.paths.problem_file);
    if (!file) throw FatalError("Datafile not found.");
    list_ = read_tutorial_entries(file.get(), previous);
    selected_ = 0;
    first_visible_ = 0;
    draw_menu();
}

void TutorialMenu::draw_menu() {
    if (!window_) return;
    screen_.windows().select_window(*window_);
    screen_.windows().clear_window(*window_);
    int row = 2, column = 1;
    const std::string keys = red("Enter") + " to select, " + red("PgDn") + " to see more, " + red("F10") +
                             " to Quit";
    draw_text(screen_, row, column, keys, 1, 78);
    const int count = static_cast<int>(list_.size());
    for (int entry = first_visible_; entry < count && entry < first_visible_ + kVisibleEntries; ++entry) {
        int line = entry_line(entry, first_visible_);
        column = 2;
        draw_text(screen_, line, column, list_[static_cast<std::size_t>(entry)].name, 2, 78);
    }
    if (selected_ < count) draw_menu_entry(selected_, true);
}

// The name's two rows are cleared first, so the highlight shows in its own colour over the
// plain name and the plain name comes back when the highlight moves on.
void TutorialMenu::draw_menu_entry(int entry, bool highlighted) {
    if (!window_ || entry < 0 || entry >= static_cast<int>(list_.size())) return;
    int line = entry_line(entry, first_visible_);
    screen_.renderer().clear_rows(line, line + 1);
    std::string name = list_[static_cast<std::size_t>(entry)].name;
    if (highlighted) {
        const std::string blue(1, static_cast<char>(mathtext::MT_BLUE));
        screen_.speak(name);
        name = blue + name + blue;
    }
    int column = 2;
    draw_text(screen_, line, column, name, 2, 78);
}

void TutorialMenu::move_selection_up(int n) {
    draw_menu_entry(selected_, false);
    selected_ = std::max(0, selected_ - n);
    if (selected_ < first_visible_) {
        first_visible_ = selected_;
        draw_menu();
    } else {
        draw_menu_entry(selected_, true);
    }
}

void TutorialMenu::move_selection_down(int n) {
    draw_menu_entry(selected_, false);
    selected_ = std::max(0, std::min(static_cast<int>(list_.size()) - 1, selected_ + n));
    if (selected_ > first_visible_ + kVisibleEntries - 1) {
        first_visible_ = selected_ - (kVisibleEntries - 1);
        draw_menu();
    } else {
        draw_menu_entry(selected_, true);
    }
}

// A test resumed here would show its problems and worked solutions with no login and no
// clock; it is refused.
bool TutorialMenu::prepare_tutorial() {
    if (list_.empty()) return false;
    const TutorialEntry entry = list_[static_cast<std::size_t>(selected_)];
    list_.clear();
    if (selected_ == 0 && entry.previous) {
        session_.state.read_header();
        if (!store::is_test_file(session_.state.header())) return true;
        screen_.message_box(kTestNotInTutorialModeMessage, false);
        return false;
    }

    screen_.windows().select_window(*window_);
    screen_.windows().clear_window(*window_);
    int row = 10, column = 20;
    draw_text(screen_, row, column, "Preparing tutorial", 1, 0);

    // The builder writes the file once the whole tutorial is generated; until then the
    // previous tutorial stays on disk as it was.
    session_.state.header() = store::fresh_tutorial_header(entry.name, entry.selection, session_.platform.local_date());

    preparing_box_ = screen_.windows().open_window(kPreparingBox, true);
    screen_.windows().select_window(*preparing_box_);
    problems_done_ = 0;
    if (session_.course.build_tutorial) session_.course.build_tutorial(session_.state);
    screen_.windows().close_window(preparing_box_);
    return true;
}

void TutorialMenu::show_problems_to_go(int total) {
    graphics::Window* window = screen_.windows().current();
    if (window == nullptr) return;
    screen_.windows().clear_window(*window);
    int row = 1, column = 1;
    draw_text(screen_, row, column, format_text("%d problems to go.", total - problems_done_), 1, 0);
    ++problems_done_;
}

}  // namespace qx::shell
