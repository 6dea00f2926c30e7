// qxtool prepare COURSE.txt PROBLEMS [--name NAME]: writes "tutorial.fil" in the current folder as
// choosing a tutorial named NAME with the problem selection PROBLEMS in the menu does: the fresh header,
// then the builder, reading the course through the index beside it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "commands.h"
#include "lang/interpreter.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "store/problem_runner.h"

namespace qx::tool {

namespace {

int usage() {
    std::fputs("usage: qxtool prepare COURSE.txt PROBLEMS [--name NAME]\n", stderr);
    return 2;
}

std::int64_t clock_now(const platform::Settings& settings) {
    return settings.virtual_clock_start ? *settings.virtual_clock_start
                                        : static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

int run_prepare(const Arguments& args) {
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--name")) return usage();
    const std::filesystem::path course = args[0];
    const std::string selection = platform::unescape_text(args[1]);
    const std::string name = args.size() == 4 ? platform::unescape_text(args[3]) : course.stem().string();
    const platform::Settings settings = platform::Settings::from_environment();
    const std::int64_t now = clock_now(settings);

    // The fresh header, as the menu makes it; the builder writes the file once it is complete.
    store::StateFile state("tutorial.fil");
    state.header() = store::fresh_tutorial_header(name, selection, platform::format_local_date(now));

    auto problems = std::make_unique<store::ProblemStore>();
    std::filesystem::path index = course;
    index.replace_extension(".inx");
    problems->index().load_index(index.string());
    auto interpreter = std::make_unique<lang::Interpreter>([now] { return now; });
    store::ProblemRunner runner(*problems, *interpreter);
    runner.build_tutorial(course.string(), state);
    return 0;
}

}  // namespace qx::tool
