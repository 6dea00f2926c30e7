// Replaying a problem's tries through its grading routine.
#include "regrade.h"

#include <filesystem>

#include "options.h"
#include "shell/grading_rules.h"
#include "store/routine_runner.h"

namespace qx::tool {

namespace {

namespace layout = lang::store_layout;

}  // namespace

Regrader::Regrader(std::string course_path)
    : course_path_(std::move(course_path)),
      problems_(std::make_unique<store::ProblemStore>()),
      interpreter_(std::make_unique<lang::Interpreter>([] { return clock_now(); })) {
    std::filesystem::path index = course_path_;
    index.replace_extension(".inx");
    problems_->index().load_index(index.string());
    runner_ = std::make_unique<store::ProblemRunner>(*problems_, *interpreter_);
}

// As the tutor grades a try: the routine's result read as a grade and kept in the block.
std::int8_t Regrader::grade(lang::VariableStore& block) {
    runner_->run_grading_routine(block, course_path_);
    const char result = store::map_result(static_cast<char>(block.bytes[layout::kResult]));
    block.bytes[layout::kResult] = static_cast<std::uint8_t>(result);
    return shell::grade_value(result);
}

std::int8_t Regrader::replay(lang::VariableStore& block, int tries, const std::string& first, const std::string& second) {
    block.set_text(layout::kResponse, first);
    std::int8_t score = grade(block);
    // The first try's response is kept, as the tutor keeps it, for the routine's second run.
    block.set_text(layout::kOldResponse, first);
    if (tries < 2) return score;
    block.set_text(layout::kResponse, second);
    return shell::second_try_score(score, grade(block));
}

}  // namespace qx::tool
