// The screen services on a headless machine driven by key scripts: message boxes and the
// alert signal, the fatal box's way out, the page prompt's keys, the help windows and the timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/screen_fixture.h"
#include "store/state_file.h"

namespace qx::shell::testing {
namespace {

constexpr int kWhite = 15;
constexpr Area kMessageInside{104, 100, 543, 299};
constexpr Area kTimerInside{488, 8, 631, 25};

ModeFlags mode(bool test, bool master) {
    ModeFlags flags;
    flags.test = test;
    flags.master = master;
    return flags;
}
const ModeFlags kTestMode = mode(true, false);
const ModeFlags kMasterMode = mode(false, true);

ScreenSetup with_keys(const std::string& keys, ModeFlags flags = {}) {
    ScreenSetup setup;
    setup.keys = keys;
    setup.flags = flags;
    return setup;
}

// The problem screen with a line of text in the problem window, which is left selected.
void show_problem(Screen& screen) {
    screen.open_problem_screen();
    screen.windows().select_window(*screen.problem_window());
    screen.text_context().clear_cells();
    int row = 1, column = 1;
    screen.renderer().draw_math_text(row, column, "x+1", 1, 0);
    screen.show_status("Status text");
}

TEST(MessageBoxTest, DrawnOverTheProblemScreenAndRestoredAfterTheKey) {
    ScreenFixture fixture(with_keys("Enter"));
    Screen& screen = fixture.screen();
    show_problem(screen);
    const auto before = fixture.snapshot();
    screen.message_box("Already graded twice.", false);
    EXPECT_EQ(fixture.snapshot(), before);
    EXPECT_EQ(screen.windows().current(), screen.problem_window().get());
    const std::string events = fixture.events();
    EXPECT_NE(events.find("\nbox Already graded twice.\ntone 1000 15\ntone 2000 15\ntone 1500 15\n"),
              std::string::npos)
        << events;
    EXPECT_THROW(fixture.platform().poll_key(), SessionClosed);  // the key was taken
}

// An algorithm's listing is shown line by line in plain cells: the source line, the caret line
// under it at the same column, the message, and rows that wrap at the box's edge (after a
// blank where there is one).
TEST(MessageBoxTest, ListingsKeepTheirLinesAndTheCaretUnderTheToken) {
    ScreenFixture fixture(with_keys("Enter"));
    Screen& screen = fixture.screen();
    show_problem(screen);
    const std::string message = "17      x := a ^ b_1;\n---------------^ \nunrecognized syntax in algorithm p\n" +
                                std::string(80, 'w') + "\n" + std::string(70, 'v') + " and more";
    screen.message_box(message, false);
    const std::string events = fixture.events();
    const std::string want = "\ntext 8 4 17      x := a ^ b_1;\ntext 9 4 ---------------^ \n"
                             "text 10 4 unrecognized syntax in algorithm p\ntext 11 4 " + std::string(73, 'w') +
                             "\ntext 12 4 " + std::string(7, 'w') + "\ntext 13 4 " + std::string(70, 'v') +
                             " \ntext 14 4 and more\ntext 16 4 Press any key.\n";
    EXPECT_NE(events.find(want), std::string::npos) << events;
}

TEST(MessageBoxTest, FatalBoxWaitsForAKeyThenClosesTheProblemScreenAndLeavesWithOne) {
    ScreenFixture fixture(with_keys("Enter", kTestMode));
    Screen& screen = fixture.screen();
    show_problem(screen);
    EXPECT_THROW(screen.message_box("Time has expired.", true), ProgramExit);
    EXPECT_EQ(fixture.left_with(), std::vector<int>{1});
    EXPECT_FALSE(screen.problem_window() || screen.status_line() || screen.problem_number_box() ||
                 screen.timer_box());
    // A fatal box saves no background: the message stays on the screen.
    EXPECT_GT(count_other(fixture.snapshot(), kMessageInside, kWhite), 100);
    EXPECT_NE(fixture.events().find("\nbox Time has expired.\ntone 1000 15\n"), std::string::npos);
    EXPECT_THROW(fixture.platform().poll_key(), SessionClosed);
}

TEST(MessageBoxTest, FatalBoxLeavesWithOneWhenTheSessionClosesWhileItWaits) {
    ScreenFixture fixture;
    show_problem(fixture.screen());
    EXPECT_THROW(fixture.screen().message_box("Out of memory.", true), ProgramExit);
    EXPECT_EQ(fixture.left_with(), std::vector<int>{1});
}

TEST(PagePromptTest, KeysChooseHowTheTextGoesOn) {
    ScreenFixture fixture(with_keys("PgUp End \"x\" Down F10"));
    Screen& screen = fixture.screen();
    show_problem(screen);
    using mathtext::PageChoice;
    EXPECT_EQ(screen.page_prompt(), PageChoice::restart);
    EXPECT_EQ(screen.status_text(), kPagePromptStatus);
    EXPECT_EQ(screen.page_prompt(), PageChoice::stop);
    EXPECT_EQ(screen.page_prompt(), PageChoice::scroll_on);
    EXPECT_EQ(screen.page_prompt(), PageChoice::scroll_on);
    // F10 ends the run as closing the window does, so that the open problem is saved.
    EXPECT_THROW(screen.page_prompt(), SessionClosed);
}

std::string long_help() {
    std::string text;
    for (int line = 0; line < 40; ++line) {
        if (line > 0) text += code(mathtext::MT_LINE_BREAK);
        text += "Help line " + std::to_string(line);
    }
    return text;
}

// Forty lines overflow the math help window: Space scrolls, PgUp starts again, End stops, and
// only then does Enter close the window.
TEST(HelpTest, MathHelpPagesAndRestoresTheScreen) {
    ScreenFixture fixture(with_keys("Space PgUp End Enter"));
    Screen& screen = fixture.screen();
    show_problem(screen);
    store::StateHeader header;
    header.bytes[store::header_field::kHelp] = 'Y';
    lang::VariableStore block;
    block.set_text(lang::store_layout::kHelp, long_help());
    const auto before = fixture.snapshot();
    screen.show_math_help(header, block);
    EXPECT_EQ(fixture.snapshot(), before);
    EXPECT_EQ(screen.status_text(), "Status text");
    EXPECT_EQ(screen.windows().current(), screen.problem_window().get());
    EXPECT_FALSE(screen.renderer().paging());
    EXPECT_THROW(fixture.platform().poll_key(), SessionClosed);
}

TEST(HelpTest, MathHelpNotAllowedShowsNothing) {
    ScreenFixture fixture(with_keys("Enter"));
    Screen& screen = fixture.screen();
    show_problem(screen);
    const auto before = fixture.snapshot();
    lang::VariableStore block;
    block.set_text(lang::store_layout::kHelp, "Some help");
    screen.show_math_help(store::StateHeader{}, block);
    EXPECT_EQ(fixture.snapshot(), before);
    EXPECT_EQ(fixture.platform().poll_key(), 13);  // the key is still waiting
}

TEST(HelpTest, ComputerHelpShowsFourteenLinesAndRestoresTheScreen) {
    ScreenFixture fixture(with_keys("Enter"));
    Screen& screen = fixture.screen();
    show_problem(screen);
    const std::string help = computer_help_text();
    EXPECT_EQ(std::count(help.begin(), help.end(), static_cast<char>(mathtext::MT_LINE_BREAK)), 13);
    const auto before = fixture.snapshot();
    screen.show_computer_help();
    EXPECT_EQ(fixture.snapshot(), before);
    EXPECT_EQ(screen.status_text(), "Status text");
}

class TimerTest : public ::testing::Test {
protected:
    ScreenSetup timed(const std::string& keys, ModeFlags flags) {
        ScreenSetup setup = with_keys(keys, flags);
        setup.clock = 1'000'000;
        return setup;
    }
};

// The time is kept to the second: minutes allowed and seconds already used of the first
// minute in, minutes left (as the box shows them) and seconds used of the current minute out.
TEST_F(TimerTest, CountsTheSecondsAndIsUpWhenEverySecondIsUsed) {
    struct Case {
        int minutes, seconds_used;
        const char* keys;
        int minutes_left, seconds_of_minute;
        bool up;
    };
    const Case cases[] = {
        {5, 0, "wait 59", 5, 59, false},
        {5, 0, "wait 60", 4, 0, false},
        {5, 0, "wait 299", 1, 59, false},
        {5, 0, "wait 300", 0, 0, true},
        {5, 30, "wait 29", 5, 59, false},
        {5, 30, "wait 269", 1, 59, false},
        {5, 30, "wait 270", 0, 0, true},
        {1, 59, "wait 1", 0, 0, true},
        {20, 0, "wait 90m", -70, 0, true},
    };
    for (const Case& c : cases) {
        ScreenFixture fixture(timed(c.keys, kTestMode));
        Screen& screen = fixture.screen();
        screen.start_timer(c.minutes, c.seconds_used);
        EXPECT_FALSE(screen.time_is_up());
        fixture.platform().poll_key();
        screen.tick_timer();
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(screen.minutes_left(), c.minutes_left);
        EXPECT_EQ(screen.seconds_used_of_minute(), c.seconds_of_minute);
        EXPECT_EQ(screen.time_is_up(), c.up);
    }
}

TEST_F(TimerTest, OtherModesNeverEndAndNeverShowTheMinutes) {
    for (const ModeFlags& flags : {ModeFlags{}, kMasterMode}) {
        ScreenFixture fixture(timed("wait 90m", flags));
        Screen& screen = fixture.screen();
        screen.open_problem_screen();
        const auto before = fixture.snapshot();
        screen.start_timer(20);
        fixture.platform().poll_key();
        EXPECT_NO_THROW(screen.tick_timer());
        EXPECT_EQ(screen.minutes_left(), -70);
        EXPECT_EQ(fixture.snapshot(), before);
    }
}

TEST_F(TimerTest, TestModeBoxShowsTheMinutesOnceAMinuteHasPassed) {
    ScreenFixture fixture(timed("wait 60 wait 1", kTestMode));
    Screen& screen = fixture.screen();
    screen.open_problem_screen();
    screen.start_timer(30);
    fixture.platform().poll_key();
    screen.tick_timer();
    EXPECT_EQ(count_other(fixture.snapshot(), kTimerInside, kWhite), 0);  // exactly 60 s: not yet
    fixture.platform().poll_key();
    screen.tick_timer();
    EXPECT_GT(count_other(fixture.snapshot(), kTimerInside, kWhite), 0);
    EXPECT_EQ(screen.minutes_left(), 29);
}

TEST(AlgorithmBoxTest, MasterModeShowsTheAlgorithmNumber) {
    ScreenFixture fixture(with_keys("", kMasterMode));
    fixture.screen().open_problem_screen();
    fixture.screen().show_algorithm_number(1234);
    EXPECT_GT(count_other(fixture.snapshot(), kTimerInside, kWhite), 0);
}

}  // namespace
}  // namespace qx::shell::testing
