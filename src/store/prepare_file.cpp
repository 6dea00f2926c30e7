// The fresh header, then the builder, for the operator's and author's tool.
#include "store/prepare_file.h"

#include <filesystem>
#include <memory>

#include "lang/interpreter.h"
#include "store/problem_runner.h"

namespace qx::store {

void prepare_state_file(const std::string& course_path, const StateHeader& header,
                        const std::string& path, std::int64_t clock, bool new_only) {
    StateFile state(path);
    if (new_only) state.create_only();
    state.header() = header;
    auto problems = std::make_unique<ProblemStore>();
    std::filesystem::path index = course_path;
    index.replace_extension(".inx");
    problems->index().load_index(index.string());
    auto interpreter = std::make_unique<lang::Interpreter>([clock] { return clock; });
    ProblemRunner runner(*problems, *interpreter);
    runner.build_tutorial(course_path, state);
}

}  // namespace qx::store
