// The fresh header, then the builder, for the operator's and author's tool.
#include "store/prepare_file.h"

#include <filesystem>
#include <memory>

#include "lang/interpreter.h"
#include "platform/errors.h"
#include "platform/file_handle.h"
#include "store/problem_runner.h"

namespace qx::store {

void prepare_state_file(const std::string& course_path, const StateHeader& header,
                        const std::string& path, std::int64_t clock) {
    StateFile state(path);
    state.header() = header;
    {
        FileHandle file = open_file(state.path(), "wb");
        if (!file) throw FatalError(format_text("Cannot open %s.", state.path().c_str()));
        std::fwrite(state.header().bytes.data(), 1, state.header().bytes.size(), file.get());
    }
    auto problems = std::make_unique<ProblemStore>();
    std::filesystem::path index = course_path;
    index.replace_extension(".inx");
    problems->index().load_index(index.string());
    auto interpreter = std::make_unique<lang::Interpreter>([clock] { return clock; });
    ProblemRunner runner(*problems, *interpreter);
    runner.build_tutorial(course_path, state);
}

}  // namespace qx::store
