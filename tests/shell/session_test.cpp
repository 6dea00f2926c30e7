// The problem loop as the student drives it: grading arithmetic over first, second and later
// tries, feedback, moving between problems and the locked later parts, the choice problems,
// and the report's figures.
#include <gtest/gtest.h>

#include <algorithm>

#include "mathtext/codes.h"
#include "platform/key_codes.h"
#include "shell/grading_rules.h"
#include "shell/report.h"
#include "store/routine_runner.h"
#include "session_fixture.h"

namespace qx::shell {
namespace {

using testing::Grade;
using testing::ProblemSpec;
using testing::SessionFixture;

using platform::keys::kBackspace;
using platform::keys::kCtrlEnd;
using platform::keys::kDown;
using platform::keys::kF1;
using platform::keys::kF10;
using platform::keys::kF3;
using platform::keys::kNone;
using platform::keys::kPgDn;
using platform::keys::kPgUp;
using platform::keys::kRight;
using platform::keys::kUp;
// An answer already typed below the line, so that Ctrl+End grades it.
constexpr const char* kTypedAnswer = "\x80x = 7";

TEST(GradingRules, GradeValues) {
    const struct {
        char result;
        int grade;
    } cases[] = {{'F', 0}, {'T', 100}, {'0', 0}, {':', 100}, {'1', 10}, {'5', 50}, {'9', 90}, {'U', 114}};
    for (const auto& c : cases) {
        EXPECT_EQ(grade_value(store::map_result(c.result)), c.grade) << c.result;
    }
}

TEST(GradingRules, SecondTryScores) {
    const struct {
        int old_score, grade, score;
    } cases[] = {{50, 100, 88}, {0, 50, 38}, {0, 100, 75}, {80, 10, 80}, {10, 12, 12}, {114, 100, 114}};
    for (const auto& c : cases) {
        EXPECT_EQ(second_try_score(static_cast<std::int8_t>(c.old_score), static_cast<std::int8_t>(c.grade)),
                  c.score)
            << c.old_score << " then " << c.grade;
    }
}

TEST(GradingRules, WrongAnswers) {
    EXPECT_EQ(wrong_answer('R', "\x80x = 3", "x ="), "x =");
    EXPECT_EQ(wrong_answer('M', "4", ""), "5");
    EXPECT_EQ(wrong_answer('N', "5", ""), "1");
    EXPECT_EQ(wrong_answer('S', "YNNYY", ""), "NYYNN");
}

// Each row checks a free response once per result and expects tries and score after each.
TEST(Grading, TriesAndScoresOfSuccessiveChecks) {
    const struct {
        std::vector<char> results;
        std::vector<std::pair<int, int>> after;  // tries, score
    } cases[] = {
        {{'5', 'T'}, {{1, 50}, {2, 88}}},
        {{'8', '2'}, {{1, 80}, {2, 80}}},
        {{'U'}, {{1, 114}}},
        {{'0', ':'}, {{1, 0}, {2, 75}}},
        {{'F', 'F', 'T'}, {{1, 0}, {2, 0}, {2, 0}}},
    };
    for (const auto& c : cases) {
        // A right second (or later) try shows the wrong-answer tutorial, which waits for a key
        // twice.
        SessionFixture f({}, 1000000, "Space Space");
        f.begin({ProblemSpec{.response = kTypedAnswer}});
        for (std::size_t i = 0; i < c.results.size(); ++i) {
            f.grades.push_back(Grade{c.results[i]});
            f.keys({kCtrlEnd});
            const store::StateHeader stored = f.stored_header();
            EXPECT_EQ(stored.tries(1), c.after[i].first) << "check " << i + 1;
            EXPECT_EQ(stored.score(1), c.after[i].second) << "check " << i + 1;
            EXPECT_EQ(f.session().loop_state(), LoopState::feedback);
            f.keys({'x'});  // back to the problem
            EXPECT_EQ(f.session().loop_state(), LoopState::editing);
        }
    }
}

TEST(Grading, FirstTryKeepsTheResponseAndMapsTheResult) {
    SessionFixture f;
    f.begin({ProblemSpec{}});
    f.grades.push_back(Grade{'0'});
    // The untouched answer is the answer line followed by the prompt; Down goes past both.
    EXPECT_EQ(f.response(), "\x80x =");
    f.keys({kDown, '7', kCtrlEnd});
    const lang::VariableStore& block = f.session().block();
    EXPECT_EQ(block.bytes[lang::store_layout::kResult], 'F');
    EXPECT_EQ(block.text(lang::store_layout::kOldResponse), f.response());
    EXPECT_EQ(f.response(), "\x80x =7");
    EXPECT_EQ(f.screen().status_text(), "  Press any key to return to the problem.");
}

// Ctrl+End with nothing below the line but the prompt (work above it or not) grades nothing
// and costs no try; the status line says where the answer goes.
TEST(Grading, NothingBelowTheLineIsNotGraded) {
    const std::vector<int> keys_before[] = {{},
                                            {'3'},
                                            {kF3},
                                            {kDown, ' '},
                                            {kDown, kBackspace},  // what is left of the prompt
                                            {kDown, kBackspace, kBackspace, kBackspace, kBackspace}};
    for (const auto& keys : keys_before) {
        SessionFixture f;
        f.begin({ProblemSpec{}});
        f.grades.push_back(Grade{'T'});
        for (const int key : keys) f.keys({key});
        f.keys({kCtrlEnd});
        SCOPED_TRACE(::testing::PrintToString(f.response()));
        EXPECT_TRUE(f.graded_responses.empty());
        EXPECT_EQ(f.stored_header().tries(1), 0);
        EXPECT_EQ(f.session().loop_state(), LoopState::editing);
        EXPECT_EQ(f.screen().status_text(), " Nothing to check: put your answer below the line.");
    }
}

// Both status lines of a free response say how a power is typed, and the second how "÷" is.
TEST(Grading, StatusLinesTellHowAPowerIsTyped) {
    SessionFixture f;
    f.begin({ProblemSpec{}});
    EXPECT_EQ(f.screen().status_text(), "Put work above the line, put answer below the line.  Power: Caret or Ctrl+E");
    f.keys({'x'});
    EXPECT_EQ(f.screen().status_text(), " Put your answer below the line.  Power: Caret or Ctrl+E.  Ctrl+D: ^");
}

// Down, or Right over the answer line, from the work area goes after the prompt, so what is
// typed next is the answer.
TEST(Grading, FromTheWorkAreaTheAnswerIsTypedAfterThePrompt) {
    const struct {
        std::vector<int> keys;
        std::string graded;
    } cases[] = {
        {{kDown, kF3, '4', kDown, '4'}, "\x80x =\x1d\xdb" "4\xdd/\xdb" "4\xdd"},
        {{'3', kRight, '4'}, "3\x80x =4"},
    };
    for (const auto& c : cases) {
        SessionFixture f;
        f.begin({ProblemSpec{}});
        f.grades.push_back(Grade{'T'});
        for (const int key : c.keys) f.keys({key});
        f.keys({kCtrlEnd});
        ASSERT_EQ(f.graded_responses.size(), 1u);
        EXPECT_EQ(f.graded_responses[0], c.graded);
        EXPECT_EQ(f.stored_header().tries(1), 1);
    }
}

// A correct second try outside test mode grades a wrong answer as well, to show its tutorial,
// and puts the student's own response and result back.
TEST(Grading, CorrectSecondTryShowsTheWrongAnswerTutorial) {
    // "Correct." waits for a key, then the heading of the wrong-answer tutorial does.
    SessionFixture f({}, 1000000, "Space Space");
    f.begin({ProblemSpec{'M', 0, "Pick", {"a", "b", "c", "d", "e"}, "4", 50, 1}});
    f.grades = {Grade{'T', "Right."}, Grade{'F', "Wrong."}};
    f.keys({'y'});
    ASSERT_EQ(f.graded_responses.size(), 2u);
    EXPECT_EQ(f.graded_responses[1], "5");
    EXPECT_EQ(f.response(), "4");
    EXPECT_EQ(f.session().block().bytes[lang::store_layout::kResult], 'T');
    EXPECT_EQ(f.session().block().text(lang::store_layout::kMessage), "Right.");
    EXPECT_EQ(f.stored_header().score(1), 88);
    EXPECT_EQ(f.screen().status_text(), "  Press any key to return to the problem.");
}

// Before the first check a problem's text waits at its pause for a key of its own, which never
// reaches the answer; once tried the text is drawn whole (with no key left, a wait would end
// the run).
TEST(Grading, AProblemTextPausesUntilItsFirstCheck) {
    const std::string paused = std::string("First.") + static_cast<char>(mathtext::MT_PAUSE) + " Then.";
    SessionFixture untried({}, 1000000, "\"q\"");
    untried.begin({ProblemSpec{.text1 = paused}});
    EXPECT_EQ(untried.session().loop_state(), LoopState::editing);
    EXPECT_EQ(untried.response(), "\x80x =");
    EXPECT_EQ(untried.screen().status_text(), "Put work above the line, put answer below the line.  Power: Caret or Ctrl+E");

    SessionFixture tried;
    EXPECT_NO_THROW(tried.begin({ProblemSpec{.text1 = paused, .response = kTypedAnswer, .score = 0, .tries = 1}}));
    EXPECT_EQ(tried.session().loop_state(), LoopState::editing);
}

TEST(Grading, TestModeRefusesAThirdCheck) {
    ModeFlags flags;
    flags.test = true;
    SessionFixture f(flags);
    f.screen().start_timer(30);
    f.begin({ProblemSpec{'R', 0, "Q", {}, "", 40, 2}});
    EXPECT_EQ(f.session().loop_state(), LoopState::graded_twice);
    f.keys({0});
    EXPECT_EQ(f.session().loop_state(), LoopState::feedback);
    f.keys({kPgDn});  // the only problem again
    EXPECT_EQ(f.session().loop_state(), LoopState::graded_twice);
    EXPECT_TRUE(f.graded_responses.empty());
    EXPECT_EQ(f.stored_header().minutes(), 30);
}

// Each problem shown in test mode draws the minutes left in the timer box at once, before the
// timer's first redraw a minute later.
TEST(Grading, TestModeShowsTheMinutesLeftWithEachProblem) {
    ModeFlags flags;
    flags.test = true;
    SessionFixture f(flags);
    f.screen().start_timer(30);
    f.begin({ProblemSpec{'R', 0, "Q", {}, "", 0, 0}});
    const platform::ScreenImage screen = f.snapshot();
    int inked = 0;
    for (int y = 8; y < 26; ++y) {
        for (int x = 488; x < 632; ++x) inked += screen[static_cast<std::size_t>(y * 640 + x)] == 0;
    }
    EXPECT_GT(inked, 100);  // "Time Left  30" in black on the white box
}

// An unknown type letter is fatal with the problem's number; a type never set (byte 0) is
// named as such, with the problem's place in the tutorial when no key is set either.
TEST(Grading, UnknownProblemTypesNameTheirProblem) {
    const struct {
        char type;
        std::string message_start;
    } cases[] = {{'Q', "Unknown problem type <Q> in problem "}, {'\0', "Problem 101 sets no type."}};
    for (const auto& c : cases) {
        SessionFixture f;
        try {
            f.begin({ProblemSpec{c.type}});
            FAIL() << "no error for type " << int{c.type};
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message().rfind(c.message_start, 0), 0u) << error.message();
            EXPECT_EQ(error.message().back(), '.');
        }
    }
}

TEST(Moving, WrapsAtBothEnds) {
    SessionFixture f;
    f.begin({ProblemSpec{}, ProblemSpec{}, ProblemSpec{}});
    f.keys({kPgUp});
    EXPECT_EQ(f.session().state().current_problem(), 3);
    f.keys({kPgDn});
    EXPECT_EQ(f.session().state().current_problem(), 1);
    f.keys({kPgDn, kPgDn});
    EXPECT_EQ(f.session().state().current_problem(), 3);
}

// Problem 3 is part B of problem 2: it stays closed until part A is correct or tried twice.
TEST(Moving, SkipsALaterPartUntilThePartBeforeIsDone) {
    SessionFixture f;
    f.begin({ProblemSpec{}, ProblemSpec{'R', 'A', "Question", {}, kTypedAnswer}, ProblemSpec{'R', 'B'},
             ProblemSpec{}});
    f.keys({kPgDn, kPgDn});
    EXPECT_EQ(f.session().state().current_problem(), 4);
    f.keys({kPgUp});
    EXPECT_EQ(f.session().state().current_problem(), 2);
    f.grades.push_back(Grade{'T'});
    f.keys({kCtrlEnd, kPgDn});
    EXPECT_EQ(f.session().state().current_problem(), 3);
}

TEST(Moving, SavesTheAnswerOfTheProblemLeft) {
    SessionFixture f;
    f.begin({ProblemSpec{}, ProblemSpec{}});
    f.session().block().set_text(lang::store_layout::kResponse, "\x80x = 7");
    f.keys({kPgDn, kPgUp});
    EXPECT_EQ(f.response(), "\x80x = 7");
}

TEST(SelectiveChoice, AnswersChecksAndRefusesAnIncompleteAnswer) {
    SessionFixture f;
    f.begin({ProblemSpec{'S', 0, "Judge", {"s1", "s2", "s3", "s4", "s5"}}});
    EXPECT_EQ(f.response(), "     ");
    EXPECT_EQ(f.session().selective_choice().choice_cursor(), 0);
    f.keys({'y', 'N', 'x', 'n'});  // "x" passes statement 3 by
    EXPECT_EQ(f.response(), "YN N ");
    f.keys({kCtrlEnd});
    EXPECT_TRUE(f.graded_responses.empty());
    EXPECT_EQ(f.screen().status_text(), "           Answer all five questions.              ");
    EXPECT_EQ(f.session().loop_state(), LoopState::feedback);

    f.keys({'x'});  // the problem again, from statement 1
    f.keys({'Y', 'N', 'Y', 'N', 'Y'});
    f.grades.push_back(Grade{'T'});
    f.keys({kCtrlEnd});
    ASSERT_EQ(f.graded_responses.size(), 1u);
    EXPECT_EQ(f.graded_responses[0], "YNYNY");
    EXPECT_EQ(f.stored_header().score(1), 100);
}

// A click on the grid's column of a statement shows that statement; one outside the grid,
// or on the statement shown, leaves it. The grid's columns are 16 pixels wide from the
// window's x = 492, its frame from y = 351 to 387.
TEST(SelectiveChoice, AClickOnTheGridShowsThatStatement) {
    SessionFixture f;
    f.begin({ProblemSpec{'S', 0, "Judge", {"s1", "s2", "s3", "s4", "s5"}}});
    const graphics::Window& window = *f.screen().problem_window();
    const auto click = [&](int x, int y) {
        f.keys({platform::pointer_key({window.x1 + x, window.y1 + y})});
        return f.session().selective_choice().choice_cursor();
    };
    EXPECT_EQ(click(492 + 3 * 16 + 4, 360), 3);
    EXPECT_EQ(click(492 + 1, 386), 0);
    EXPECT_EQ(click(570, 351), 4);
    EXPECT_EQ(click(300, 360), 4);   // left of the grid
    EXPECT_EQ(click(500, 340), 4);   // above it
    f.keys({'y'});
    EXPECT_EQ(f.response(), "    Y");
    EXPECT_EQ(f.session().loop_state(), LoopState::selective_choice);
}

// With the random start at candidate 3, candidates 3, 4, 5, 1, 2 are choices 1 to 5.
TEST(MultipleChoice, NumbersFromTheRandomStartAndKeepsTheRotation) {
    SessionFixture f;
    // A seed whose first draw makes candidate 3 the start.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        RandomGenerator probe;
        probe.seed(seed);
        if (probe.next() % 5 + 1 == 3) break;
    }
    f.random().seed(seed);
    f.begin({ProblemSpec{'M', 0, "Pick", {"c1", "c2", "c3", "c4", "c5"}}});
    EXPECT_EQ(f.session().multiple_choice().choice_cursor(), 3);
    EXPECT_EQ(f.session().multiple_choice().rotation(), -2);
    f.keys({'n'});
    EXPECT_EQ(f.session().multiple_choice().choice_cursor(), 4);
    f.grades.push_back(Grade{'F'});
    f.keys({'Y'});
    EXPECT_EQ(f.response(), "4");
    EXPECT_EQ(f.stored_header().rotation(1), -2);

    // Shown again, the chosen candidate and its numbering come back without a new draw.
    f.keys({'x'});
    EXPECT_EQ(f.session().multiple_choice().choice_cursor(), 4);
    EXPECT_EQ(f.session().multiple_choice().rotation(), -2);
    EXPECT_EQ(f.screen().status_text(), "This is your choice. 1 attempt(s), score 0.00");
}

TEST(Finishing, F10SavesAndShowsTheReport) {
    SessionFixture f;
    f.begin({ProblemSpec{.response = kTypedAnswer}, ProblemSpec{}});
    f.grades.push_back(Grade{'T'});
    f.keys({kCtrlEnd, 'x', kF10});
    EXPECT_EQ(f.session().loop_state(), LoopState::report);
    EXPECT_FALSE(f.session().tutorial_open());
    EXPECT_EQ(f.stored_header().result(), 2500);  // total 50, over 2 problems, times 100
    EXPECT_TRUE(f.session().turn(kNone));
    EXPECT_FALSE(f.session().turn('x'));
}

// In a test F10 asks first: any key but Y or y goes back to the problem as it was, the answer
// being typed included; the question keeps the clock running.
TEST(Finishing, InATestF10AsksAndOnlyYEndsIt) {
    ModeFlags flags;
    flags.test = true;
    for (const int yes : {'y', 'Y'}) {
        SessionFixture f(flags);
        f.screen().start_timer(30);
        f.begin({ProblemSpec{}, ProblemSpec{}});
        f.keys({kCtrlEnd});  // into the answer area
        for (const int no : {int{'n'}, int{platform::keys::kEnter}, int{platform::keys::kEsc}, int{kF10}, int{kPgDn}}) {
            f.keys({'7', kF10});
            EXPECT_EQ(f.session().loop_state(), LoopState::confirm_end);
            f.keys({kNone, no});
            EXPECT_EQ(f.session().loop_state(), LoopState::editing) << no;
            EXPECT_EQ(f.session().state().current_problem(), 1) << no;
            EXPECT_TRUE(f.session().tutorial_open());
        }
        EXPECT_EQ(f.stored_header().mark(), store::mark::kReady);
        f.keys({kF10, yes});
        EXPECT_EQ(f.session().loop_state(), LoopState::report);
        EXPECT_EQ(f.stored_header().mark(), store::mark::kFinished);
        store::StateFile file(f.paths().state_file);
        file.count_records();
        lang::VariableStore block;
        file.load_problem(block);
        EXPECT_NE(std::string(block.text(lang::store_layout::kResponse)).find("77777"), std::string::npos)
            << "the answer typed around the questions";
    }
}

// The box of a problem graded twice names PgUp, PgDn and F10; one typed as it opens still acts.
TEST(Finishing, TheGradedTwiceBoxKeepsTheKeyItAsksFor) {
    ModeFlags flags;
    flags.test = true;
    SessionFixture f(flags);
    f.screen().start_timer(30);
    f.begin({ProblemSpec{'R', 0, "Q", {}, "", 40, 2}, ProblemSpec{'R', 0, "Q", {}, "", 40, 2}});
    EXPECT_EQ(f.session().loop_state(), LoopState::graded_twice);
    f.keys({kPgDn});
    EXPECT_EQ(f.session().state().current_problem(), 2);
    f.keys({kPgUp});
    EXPECT_EQ(f.session().state().current_problem(), 1);
    f.keys({kF10});
    EXPECT_EQ(f.session().loop_state(), LoopState::confirm_end);
}

TEST(Report, LinesForEveryKindOfScore) {
    store::StateHeader header;
    header.set_count(4);
    const int scores[] = {100, 0, 117, 60};
    const int tries[] = {1, 0, 0, 2};
    for (int k = 1; k <= 4; ++k) {
        header.set_score(k, static_cast<std::int8_t>(scores[k - 1]));
        header.set_tries(k, static_cast<std::int16_t>(tries[k - 1]));
    }
    const ReportFigures figures = report_figures(header);
    const std::vector<std::string> expected = {
        " 1            1             Correct       25.00",
        " 2            0            Incorrect       0.0",
        " 3            0            Ungraded        0.00",
        " 4            2          Partial Credit   15.00",
    };
    EXPECT_EQ(figures.problem_lines, expected);
    EXPECT_DOUBLE_EQ(figures.total_score, 40.0);
    EXPECT_EQ(figures.overall_result, 1000);
}

TEST(Report, TenCorrectProblemsAndAnEmptyTutorial) {
    store::StateHeader header;
    header.set_count(10);
    for (int k = 1; k <= 10; ++k) {
        header.set_score(k, 100);
        header.set_tries(k, 1);
    }
    const ReportFigures all = report_figures(header);
    EXPECT_EQ(all.problem_lines[9], "10            1             Correct       10.00");
    EXPECT_DOUBLE_EQ(all.total_score, 100.0);
    EXPECT_EQ(all.overall_result, 1000);
    EXPECT_EQ(report_figures(store::StateHeader{}).overall_result, 0);
}

// Every problem and the total fit in the report window: one page up to 18 problems, then pages
// of 17 that PgDn and PgUp turn, the total on the last.
TEST(Report, PagesHoldEveryProblemAndTheTotal) {
    constexpr int kLastRowInWindow = 50;  // a line drawn lower is cut at the window's edge
    const struct {
        int problems;
        int pages;
    } cases[] = {{1, 1}, {18, 1}, {19, 2}, {20, 2}, {34, 2}, {35, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problems);
        store::StateHeader header;
        header.set_count(static_cast<std::int16_t>(c.problems));
        const ReportFigures figures = report_figures(header);
        ASSERT_EQ(report_page_count(c.problems), c.pages);
        std::vector<std::string> shown;
        for (int page = 0; page < c.pages; ++page) {
            for (const ReportLine& line : report_page_lines(figures, page)) {
                EXPECT_LE(line.row, kLastRowInWindow) << line.text;
                shown.push_back(line.text);
            }
        }
        for (const std::string& line : figures.problem_lines)
            EXPECT_EQ(std::count(shown.begin(), shown.end(), line), 1) << line;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "Total score  0.00 "), 1);
        EXPECT_EQ(shown.back() == "Total score  0.00 ", c.pages == 1);
    }
}

TEST(Report, PgDnAndPgUpTurnPagesAndOtherKeysLeave) {
    SessionFixture f;
    f.begin(std::vector<ProblemSpec>(20, ProblemSpec{}));
    f.keys({kF10});
    ASSERT_EQ(f.session().loop_state(), LoopState::report);
    const auto first_page = f.snapshot();
    EXPECT_TRUE(f.session().turn(kPgDn));
    EXPECT_EQ(f.session().report().page(), 1);
    EXPECT_NE(f.snapshot(), first_page);
    EXPECT_TRUE(f.session().turn(kPgDn));  // the last page stays
    EXPECT_EQ(f.session().report().page(), 1);
    EXPECT_TRUE(f.session().turn(kPgUp));
    EXPECT_EQ(f.snapshot(), first_page);
    EXPECT_FALSE(f.session().turn('x'));
}

// A course head with a title block and `count` tutorials named "Tutorial 1" and so on.
std::string course_head(int count) {
    std::string text = "*\nThe title\n*\n";
    for (int i = 1; i <= count; ++i) text += "Tutorial " + std::to_string(i) + "\n" + std::to_string(i) + "\n";
    return text + " end\n#problem 1\n";
}

TEST(TutorialList, PreviousTutorialFirstAndTheListsEnd) {
    SessionFixture f;
    f.folder().write("course.txt", course_head(2));
    f.session().read_tutorial_list();
    ASSERT_EQ(f.session().menu().tutorial_list().size(), 2u);
    EXPECT_EQ(f.session().menu().tutorial_list()[1].name, "Tutorial 2");
    EXPECT_EQ(f.session().menu().tutorial_list()[1].selection, "2");

    f.folder().write("tutorial.fil", "");
    f.keys({kF1});  // F1 reads the list again
    const std::vector<TutorialEntry>& list = f.session().menu().tutorial_list();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].previous);
    EXPECT_EQ(list[0].name, "Previous Tutorial");
    EXPECT_EQ(list[2].name, "Tutorial 2");
    EXPECT_EQ(f.session().menu().selected_entry(), 0);
}

TEST(TutorialList, HoldsAtMost98EntriesAndCutsLongLines) {
    SessionFixture f;
    f.folder().write("tutorial.fil", "");
    f.folder().write("course.txt", std::string(100, 'n') + "\r\n" + std::string(200, '1') + "\n" + course_head(120).substr(14));
    f.session().read_tutorial_list();
    const std::vector<TutorialEntry>& list = f.session().menu().tutorial_list();
    ASSERT_EQ(list.size(), 98u);
    EXPECT_EQ(list[1].name, std::string(79, 'n'));
    EXPECT_EQ(list[1].selection, std::string(179, '1'));
    EXPECT_EQ(list[2].name, "Tutorial 1");
}

TEST(TutorialMenu, MovesAndScrolls) {
    SessionFixture f;
    f.folder().write("course.txt", course_head(30));
    f.session().read_tutorial_list();
    const TutorialMenu& s = f.session().menu();
    for (int i = 0; i < 22; ++i) f.keys({kDown});
    EXPECT_EQ(s.selected_entry(), 22);
    EXPECT_EQ(s.first_visible_entry(), 0);
    f.keys({kDown});  // the 23rd Down scrolls by one
    EXPECT_EQ(s.selected_entry(), 23);
    EXPECT_EQ(s.first_visible_entry(), 1);
    f.keys({kPgDn});  // PgDn stops at the last entry
    EXPECT_EQ(s.selected_entry(), 29);
    EXPECT_EQ(s.first_visible_entry(), 7);
    f.keys({kPgUp, kPgUp, kPgUp});  // PgUp: 22, 15, 8; the list scrolls back to the selection
    EXPECT_EQ(s.selected_entry(), 8);
    EXPECT_EQ(s.first_visible_entry(), 7);
    f.keys({kPgUp, kUp});
    EXPECT_EQ(s.selected_entry(), 0);
    EXPECT_EQ(s.first_visible_entry(), 0);
}

// A title line too wide for the window wraps, and the line after it starts below the wrapped
// part instead of over it: the rows of the wrapped part look the same with or without a line
// after it, and that line is drawn further down.
TEST(TutorialMenu, ATitleLineThatWrapsPushesTheNextLineDown) {
    const std::string wide = "Words " + std::string(60, 'w') + " and the wrapped end";
    const auto title_screen = [](const std::string& title) {
        SessionFixture f;
        f.folder().write("course.txt", "*\n" + title + "*\nTutorial 1\n1\n end\n#problem 1\n");
        f.folder().write("course.inx", "");
        try {
            f.session().show_title_screen();
        } catch (const SessionClosed&) {
        }
        return f.snapshot();
    };
    const platform::ScreenImage alone = title_screen(wide + "\n");
    const platform::ScreenImage followed = title_screen(wide + "\nZZZZ\n");
    // Inside the window from y = 8, the wide line's rows 8 and 10 end at y = 8 + 9 * 11.
    const auto ink_rows = [](const platform::ScreenImage& screen, int from_y, int to_y) {
        std::vector<bool> inked;
        for (int y = from_y; y < to_y; ++y)
            for (int x = 16; x < 632; ++x) inked.push_back(screen[static_cast<std::size_t>(y * 640 + x)] != 15);
        return inked;
    };
    const int wrapped_end = 8 + 9 * 11;
    EXPECT_TRUE(ink_rows(alone, 8, wrapped_end) == ink_rows(followed, 8, wrapped_end));
    EXPECT_FALSE(ink_rows(alone, wrapped_end, wrapped_end + 18) == ink_rows(followed, wrapped_end, wrapped_end + 18));
}

// Moving the highlight must leave the entry above whole: its glyphs keep their shape, only
// their colour changes from the highlight's to the text colour.
TEST(TutorialMenu, MovingTheHighlightLeavesTheEntryAboveWhole) {
    SessionFixture f;
    f.folder().write("course.txt", course_head(3));
    f.folder().write("course.inx", "");
    try {
        f.session().show_title_screen();  // opens the menu window, then waits for a key
    } catch (const SessionClosed&) {
    }
    f.session().read_tutorial_list();
    // The first entry is drawn on line 6 of the menu window (inside from y = 8): rows 6 and 7.
    const auto shape_of_first_entry = [&f] {
        const platform::ScreenImage screen = f.snapshot();
        std::vector<bool> inked;
        for (int y = 8 + 9 * 5; y < 8 + 9 * 7; ++y) {
            for (int x = 8; x < 632; ++x) inked.push_back(screen[static_cast<std::size_t>(y * 640 + x)] != 15);
        }
        return inked;
    };
    const std::vector<bool> highlighted = shape_of_first_entry();
    f.keys({kDown});
    EXPECT_EQ(f.session().menu().selected_entry(), 1);
    EXPECT_TRUE(shape_of_first_entry() == highlighted);
}

}  // namespace
}  // namespace qx::shell
