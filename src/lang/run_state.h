// The executor's state between two nodes of a run: the run depth, the budgets of passes and
// of processor time, the string results made during the outermost run, the integer results
// that wrapped in it, and the scratch buffer in which string-valued built-ins of other
// subsystems build their results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qx::lang {

struct RunState {
    // A run may make this many string results; the next one is "Too many stores.". A count of
    // results, not a text length: it is not the math-text code limit.
    static constexpr std::size_t kMaxStringResults = 999;
    // Room for the longest string result several times over, so a routine may build past the
    // limit before the length check refuses the result.
    static constexpr std::size_t kScratchBytes = 4096;

    // Loop passes one run may make before it is stopped as a runaway. The language has no
    // routines of its own and no jumps, so only a loop can keep a run going; ten million passes
    // take a few seconds and lie far beyond any algorithm that makes or grades a problem.
    static constexpr uint32_t kStepBudget = 10'000'000;

    // Processor time one run may use. Passes alone do not bound time: ten million passes of a
    // loop that compares formulas would run for minutes. Algorithms that make or grade a
    // problem take milliseconds; five seconds stops a runaway while the student still waits.
    static constexpr double kTimeBudgetSeconds = 5.0;
    // Work done between two readings of the processor clock, which cost as much as hundreds of
    // passes: a loop pass is one unit, a built-in call (a comparison of formulas may take a
    // millisecond) kBuiltinCallWork, so a run reads the clock at least every few milliseconds.
    static constexpr int32_t kWorkPerClockReading = 1024;
    static constexpr int32_t kBuiltinCallWork = 16;

    // The passes each run starts with; a fuzzing run sets far fewer, so that a runaway ends
    // within the engine's time limit.
    uint32_t step_budget = kStepBudget;
    // The processor seconds each run starts with; a test sets fewer to stop a loop early.
    double time_budget = kTimeBudgetSeconds;
    uint16_t depth = 0;  // nested run_program calls now active
    uint32_t steps_left = kStepBudget;
    double deadline = 0.0;  // the processor_seconds reading at which the run is stopped
    int32_t work_until_reading = kWorkPerClockReading;
    std::vector<std::unique_ptr<char[]>> string_results;
    // Integer results of the outermost run that did not fit in 16 bits and wrapped, and the
    // line of the first. The run goes on with the wrapped value, as the language defines; the
    // course check reads these to tell the author, since such a number is shown as nonsense.
    uint32_t wrapped_results = 0;
    int first_wrap_line = 0;
    std::vector<char> scratch = std::vector<char>(kScratchBytes, 0);

    void release_string_results() { string_results.clear(); }
    void note_wrap(int line) {
        if (wrapped_results++ == 0) first_wrap_line = line;
    }
    // Gives a run that starts at processor time `now` its whole budgets.
    void start_budgets(double now) {
        steps_left = step_budget;
        deadline = now + time_budget;
        work_until_reading = kWorkPerClockReading;
    }
    // Counts `work` units; true when the clock is due to be read.
    bool spend(int32_t work) {
        work_until_reading -= work;
        return work_until_reading <= 0;
    }
    void reset() {
        depth = 0;
        steps_left = step_budget;
        release_string_results();
        wrapped_results = 0;
        first_wrap_line = 0;
    }
};

}  // namespace qx::lang
