// A test's state file as its operator handles it: the status it has reached, the figures its
// report computes, and reading or rewriting a whole file outside the tutor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/state_file.h"

namespace qx::store {

// The operator's commands refuse a test they cannot write in turn with the tutor.
inline constexpr const char* kTestLinkMessage = "%s: a symbolic link; a test's own file is never written through one.";
inline constexpr const char* kTestInUseMessage = "%s: in use (a tutor has the test open); try again once it is closed.";

enum class TestStatus { ready, in_progress, finished, expired };

// "ready", "in progress", "finished" or "expired".
const char* status_name(TestStatus status);

// Finished: the report ended the test, or its time ran out (expired) - the recorded mark says
// so, and a collected file whose result the report wrote. Ready: no problem tried and no time
// used since the test was made. Anything else is in progress.
TestStatus test_status(const StateHeader& header);

// Whether the file is a test: neither a tutorial's preparation nor a demo. Only test mode opens
// one, since tutorial mode would show its worked solutions with no login and no clock.
bool is_test_file(const StateHeader& header);

// A test sat, for any part of its time, with a virtual clock (QX_CLOCK, the page's clock=) on
// which its time need not have passed. The mark stays once set, so the operator sees it.
bool sat_with_virtual_clock(const StateHeader& header);
void mark_virtual_clock(StateHeader& header);

// The score the report counts for problem k: its score when it has been tried, else 0.
int counted_score(const StateHeader& header, int problem);

struct ReportTotal {
    double total_score = 0;           // the report's "Total score"
    std::int32_t overall_result = 0;  // kept at offset 14 of the header
};
// Each tried problem counts score / n; a header without problems totals 0.
ReportTotal report_total(const StateHeader& header);

// What an operator collects from one test: its particulars, status and time left, the
// report's total, and each problem's key, tries and the score the report counts for it.
struct TestSummary {
    struct Problem {
        int key = 0;
        int tries = 0;
        int score = 0;
    };
    std::string id;  // without the blanks a short ID is stored with
    std::string student;
    std::string class_name;
    std::string spec;
    std::string date;
    TestStatus status = TestStatus::ready;
    int minutes_left = 0;
    double total_score = 0;
    std::vector<Problem> problems;
};
TestSummary summarize_test(const StateHeader& header);

// The end of a test, by its report or by its time: the overall result written and the file
// marked finished, so that the login refuses it from then on.
void mark_finished(StateHeader& header);

// Reads a whole state file and gives its header. A file that cannot be read, or is not whole
// (cut inside a slot, larger than 36 slots, fewer records than its header counts), is a
// FatalError naming the file and the fault.
StateHeader read_whole_state_file(const std::string& path);

// An operator's command that changes a test (extend, collect) holds its lock from before it
// reads the file until it has written it, in turn with the tutor and the other commands. A
// link is refused, and so is a test that another program holds all the while (a tutor sitting
// it): FatalErrors naming the file. A file that is not there passes, for its reading to name.
void lock_test_file(StateFile& state);

// Writes `header` over the first bytes of the state file, under the lock `state` holds.
void write_state_header(StateFile& state, const StateHeader& header);

}  // namespace qx::store
