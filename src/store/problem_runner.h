// Running the course's algorithms: building a tutorial's records from its selection, where
// EJECT writes one more record, and reading and running grading routines, where it is refused.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lang/interpreter.h"
#include "lang/variable_store.h"
#include "platform/errors.h"
#include "platform/file_handle.h"
#include "store/problem_store.h"
#include "store/state_file.h"

namespace qx::store {

// The message that tells the author the index no longer matches the problem file.
std::string stale_index_message(const std::string& problem_path);

// The state file's image, its header and the builder's block while a tutorial is built. It
// stands outside the runner so that it is a complete type wherever the runner's optional
// member asks whether it can be made.
struct TutorialBuild {
    StateImage image;
    StateHeader* header = nullptr;
    lang::VariableStore block;
};

class ProblemRunner {
public:
    // `show_problems_to_go` draws the progress line; it is called once per problem built.
    ProblemRunner(ProblemStore& problems, lang::Interpreter& interpreter,
                  std::function<void(int total)> show_problems_to_go = {});
    ProblemRunner(const ProblemRunner&) = delete;
    ProblemRunner& operator=(const ProblemRunner&) = delete;

    // Expands the selection in the header's memory copy of `state` (a fresh header), generates
    // every problem and then writes the whole file, the finished header and the records.
    void build_tutorial(const std::string& problem_path, StateFile& state);

    // The grading routine numbered `number` as the current algorithm text.
    int read_grading_routine(int number, const std::string& problem_path);
    // Runs routine `key` of the block on the block, with `response` cut to the answer.
    void run_grading_routine(lang::VariableStore& block, const std::string& problem_path);

    // Problem records written by a build, for the progress line and for EJECT.
    int problems_built() const { return problems_built_; }

private:
    using Build = TutorialBuild;
    void write_built_record(Build& build, std::int8_t score);
    // An algorithm's compile or run-time error, named with the problem (or routine) and the
    // file; a stale index is reported as such, since misplaced texts cannot compile.
    [[noreturn]] void report_algorithm_error(const FatalError& error, const std::string& problem_path,
                                             const char* what, int number) const;

    ProblemStore& problems_;
    lang::Interpreter& interpreter_;
    std::function<void(int)> show_problems_to_go_;
    std::optional<Build> build_;
    int problems_built_ = 0;
    std::uint16_t grading_first_line_ = 1;
};

}  // namespace qx::store
