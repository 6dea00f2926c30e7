// A test's status, the report's total and what collect reads from a header.
#include <gtest/gtest.h>

#include <functional>

#include "store/test_file.h"

namespace qx::store {
namespace {

namespace field = header_field;

// A two-problem test of 30 minutes as mktest makes it.
StateHeader made_test() {
    StateHeader header;
    header.set_count(2);
    header.set_minutes(30);
    header.set_minutes_given(30);
    header.set_result(-1);
    header.set_mark(mark::kReady);
    return header;
}

TEST(TestStatus, FromTheMarkTheTimeAndWhatWasTried) {
    struct Case {
        const char* what;
        std::function<void(StateHeader&)> change;
        TestStatus status;
    };
    const Case cases[] = {
        {"as made", [](StateHeader&) {}, TestStatus::ready},
        {"a file made before the limit was kept", [](StateHeader& h) { h.set_minutes_given(0); }, TestStatus::ready},
        {"a second used", [](StateHeader& h) { h.set_seconds_used(1); }, TestStatus::in_progress},
        {"a whole minute used", [](StateHeader& h) { h.set_minutes(29); }, TestStatus::in_progress},
        {"a problem tried", [](StateHeader& h) { h.set_tries(2, 1); }, TestStatus::in_progress},
        {"finished with time left", [](StateHeader& h) { h.set_mark(mark::kFinished); }, TestStatus::finished},
        {"finished with one second left",
         [](StateHeader& h) { h.set_mark(mark::kFinished); h.set_minutes(1); h.set_seconds_used(59); },
         TestStatus::finished},
        {"finished with no time left", [](StateHeader& h) { h.set_mark(mark::kFinished); h.set_minutes(0); },
         TestStatus::expired},
        {"run out before the seconds were kept", [](StateHeader& h) { h.set_mark(mark::kFinished); h.set_minutes(-30); },
         TestStatus::expired},
        {"collected after its report",
         [](StateHeader& h) { h.set_mark(mark::kCollected); h.set_result(2500); }, TestStatus::finished},
        {"collected while under way",
         [](StateHeader& h) { h.set_mark(mark::kCollected); h.set_tries(1, 2); }, TestStatus::in_progress},
    };
    for (const Case& c : cases) {
        StateHeader header = made_test();
        c.change(header);
        EXPECT_EQ(test_status(header), c.status) << c.what;
    }
}

// Tutorial preparation and demo mode write files that are no tests; every mark a test goes
// through leaves it one.
TEST(TestFile, TestsAreNeitherTutorialsNorDemos) {
    const struct {
        const char* what;
        std::function<void(StateHeader&)> change;
        bool test;
    } cases[] = {
        {"ready", [](StateHeader&) {}, true},
        {"finished", [](StateHeader& h) { h.set_mark(mark::kFinished); }, true},
        {"collected", [](StateHeader& h) { h.set_mark(mark::kCollected); }, true},
        {"a tutorial", [](StateHeader& h) { h.set_mark(mark::kTutorial); }, false},
        {"a demo", [](StateHeader& h) { h.bytes[field::kDemoFlag] = 1; }, false},
    };
    for (const auto& c : cases) {
        StateHeader header = made_test();
        c.change(header);
        EXPECT_EQ(is_test_file(header), c.test) << c.what;
    }
    EXPECT_FALSE(is_test_file(fresh_tutorial_header("T", "1", "today")));
}

TEST(TestFile, TheVirtualClockMarkStaysInItsByte) {
    StateHeader header = made_test();
    EXPECT_FALSE(sat_with_virtual_clock(header));
    mark_virtual_clock(header);
    EXPECT_TRUE(sat_with_virtual_clock(header));
    EXPECT_EQ(header.bytes[field::kClockMark], 'V');
    // Nothing else of the header moved: it reads as the same test.
    EXPECT_EQ(test_status(header), TestStatus::ready);
    EXPECT_EQ(header.course_fingerprint(), 0u);
}

// Only tried problems count; each counts score / n, and the result is total / n x 100.
TEST(ReportTotal, CountsTriedProblemsAsTheReportDoes) {
    StateHeader header = made_test();
    header.set_count(4);
    header.set_tries(1, 1), header.set_score(1, 100);
    header.set_tries(2, 2), header.set_score(2, 50);
    header.set_score(3, 100);  // scored but never tried: does not count
    header.set_score(4, kNeverGraded);
    const ReportTotal total = report_total(header);
    EXPECT_DOUBLE_EQ(total.total_score, 37.5);
    EXPECT_EQ(total.overall_result, 937);
    EXPECT_EQ(counted_score(header, 3), 0);
    mark_finished(header);
    EXPECT_EQ(header.result(), 937);
    EXPECT_EQ(header.mark(), mark::kFinished);
    EXPECT_EQ(report_total(StateHeader{}).total_score, 0);
}

TEST(TestSummary, HoldsWhatCollectWrites) {
    StateHeader header = made_test();
    header.set_text(field::kId, 10, "12345    ");
    header.set_text(field::kStudent, 80, "Ada Lovelace");
    header.set_text(field::kTutorial, 80, "Class 7B");
    header.set_text(field::kSelection, 255, "1 (2 3)");
    header.set_text(field::kDate, 21, "November 14, 2023");
    header.set_key(1, 1), header.set_key(2, 3);
    header.set_tries(2, 2), header.set_score(2, 88);
    header.set_minutes(-3);
    const TestSummary summary = summarize_test(header);
    EXPECT_EQ(summary.id, "12345");
    EXPECT_EQ(summary.student, "Ada Lovelace");
    EXPECT_EQ(summary.class_name, "Class 7B");
    EXPECT_EQ(summary.spec, "1 (2 3)");
    EXPECT_EQ(summary.date, "November 14, 2023");
    EXPECT_EQ(summary.minutes_left, 0);
    EXPECT_DOUBLE_EQ(summary.total_score, 44);
    ASSERT_EQ(summary.problems.size(), 2u);
    EXPECT_EQ(summary.problems[1].key, 3);
    EXPECT_EQ(summary.problems[1].tries, 2);
    EXPECT_EQ(summary.problems[1].score, 88);
}

// Bytes 4-5 hold 0 to 59; a damaged file's larger value never gives time back.
TEST(StateHeaderSeconds, KeptWithinAMinute) {
    StateHeader header;
    header.bytes[field::kSecondsUsed] = 200;
    EXPECT_EQ(header.seconds_used(), kMaxSecondsUsed);
    header.set_seconds_used(75);
    EXPECT_EQ(header.seconds_used(), kMaxSecondsUsed);
    header.set_minutes(2);
    header.set_seconds_used(30);
    EXPECT_EQ(header.seconds_left(), 90);
}

}  // namespace
}  // namespace qx::store
