// qxtool prepare COURSE.txt SPEC [--name NAME]: writes "tutorial.fil" in the current folder as
// choosing a tutorial named NAME with the problem selection SPEC in the menu does: the fresh header,
// then the builder, reading the course through the index beside it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "commands.h"
#include "options.h"
#include "platform/platform.h"
#include "store/prepare_file.h"
#include "store/selection.h"

namespace qx::tool {

namespace {

int usage() {
    std::fputs("usage: qxtool prepare COURSE.txt SPEC [--name NAME]\n", stderr);
    return 2;
}

}  // namespace

int run_prepare(const Arguments& args) {
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--name")) return usage();
    const std::filesystem::path course = args[0];
    const std::string selection = platform::unescape_text(args[1]);
    const std::string name = args.size() == 4 ? platform::unescape_text(args[3]) : course.stem().string();
    store::refuse_malformed_selection(selection);
    const std::int64_t now = clock_now();

    store::prepare_state_file(course.string(), store::fresh_tutorial_header(name, selection, platform::format_local_date(now)),
                              "tutorial.fil", now);
    return 0;
}

}  // namespace qx::tool
