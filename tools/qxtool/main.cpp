// qxtool: the author's and operator's tool. One subcommand per job, dispatched by name.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "commands.h"
#include "options.h"
#include "output.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "shell/version.h"
#include "usage.h"

namespace {

struct Command {
    const char* name;
    int (*run)(const qx::tool::Arguments&);
};

constexpr Command kCommands[] = {
    {"index", qx::tool::run_index},     {"compile", qx::tool::run_compile}, {"run", qx::tool::run_run},
    {"render", qx::tool::run_render},   {"prepare", qx::tool::run_prepare}, {"show", qx::tool::run_show},
    {"formula", qx::tool::run_formula}, {"mktest", qx::tool::run_mktest},   {"extend", qx::tool::run_extend},
    {"collect", qx::tool::run_collect}, {"check", qx::tool::run_check},     {"preview", qx::tool::run_preview},
    {"reopen", qx::tool::run_reopen},
};

const Command* find_command(const char* name) {
    for (const Command& command : kCommands)
        if (std::strcmp(name, command.name) == 0) return &command;
    return nullptr;
}

bool asks_for_help(const qx::tool::Arguments& args) {
    for (const std::string& word : args)
        if (word == "--help") return true;
    return false;
}

int run_command(const Command& command, const qx::tool::Arguments& args) {
    if (asks_for_help(args)) {
        qx::tool::print_command_help(*qx::tool::find_command_help(command.name), stdout);
        return 0;
    }
    try {
        return command.run(args);
    } catch (const qx::FatalError& error) {
        std::fprintf(stderr, "%s\n", qx::tool::printable_message(error.what()).c_str());
        return 1;
    }
}

// What a command printed counts only once it has reached its file: output lost to a full disk
// or a closed terminal makes the command fail, whatever it returned.
int with_outputs_checked(int code) {
    if (!qx::tool::outputs_written()) return code == 2 ? 2 : 1;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // From here on a file-size limit makes a write fail with its message (see system_files).
    static_cast<void>(qx::platform::system_files());
    if (argc < 2) {
        qx::tool::print_general_usage(stderr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        qx::tool::print_general_usage(stdout);
        return with_outputs_checked(0);
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("qxtool %s\n", qx::kVersion);
        return with_outputs_checked(0);
    }
    const Command* command = find_command(argv[1]);
    if (command == nullptr) {
        std::fprintf(stderr, "qxtool: unknown command \"%s\"; qxtool --help lists the commands.\n", argv[1]);
        return 2;
    }
    // Memory can run out anywhere a command builds its texts and tables; the command then ends
    // as any fatal error does, with its message.
    try {
        return with_outputs_checked(run_command(*command, qx::tool::Arguments(argv + 2, argv + argc)));
    } catch (const std::bad_alloc&) {
        std::fputs("Out of memory.\n", stderr);
        return 1;
    }
}
