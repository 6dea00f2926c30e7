// qxtool: the author's and operator's tool. One subcommand per job, dispatched by name.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "platform/errors.h"

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const qx::tool::Arguments&);
};

constexpr Command kCommands[] = {
    {"index", "index COURSE.txt", qx::tool::run_index},
    {"compile", "compile FILE", qx::tool::run_compile},
    {"run", "run FILE [--set NAME=VALUE]...", qx::tool::run_run},
    {"render", "render TEXT -o FILE.png [--font PATH]", qx::tool::run_render},
    {"prepare", "prepare COURSE.txt PROBLEMS [--name NAME]", qx::tool::run_prepare},
    {"show", "show [FILE]", qx::tool::run_show},
    {"formula", "formula TEXT [--bind BINDING]", qx::tool::run_formula},
    {"mktest", "mktest COURSE.txt SPEC (--student NAME --id ID | --roster ROSTER.csv) --minutes N ...", qx::tool::run_mktest},
    {"extend", "extend FILE --minutes N [--reopen]", qx::tool::run_extend},
    {"collect", "collect PATH... [--csv FILE] [--db FILE] [--dry-run] [--again]", qx::tool::run_collect},
    {"check", "check COURSE.txt [--seeds N] [--problem N] [--jobs J]", qx::tool::run_check},
    {"preview", "preview COURSE.txt N [--seed S] -o DIR [--font PATH]", qx::tool::run_preview},
};

int usage() {
    std::fputs("usage: qxtool COMMAND ...\ncommands:\n", stderr);
    for (const Command& command : kCommands) std::fprintf(stderr, "  qxtool %s\n", command.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (const Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) != 0) continue;
        qx::tool::Arguments args(argv + 2, argv + argc);
        try {
            return command.run(args);
        } catch (const qx::FatalError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    return usage();
}
