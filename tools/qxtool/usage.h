// What qxtool says about itself: the general usage, each command's usage, and the version.
#pragma once

#include <cstdio>
#include <string_view>

namespace qx::tool {

struct CommandHelp {
    const char* name;
    const char* synopsis;     // the command's words, one form a line
    const char* summary;      // one line: what it does
    const char* description;  // its arguments and options, a line each
};

// Every command, in the order the general usage lists them.
const CommandHelp* find_command_help(std::string_view name);

// The general usage: how to call qxtool, and every command with all its options.
void print_general_usage(std::FILE* out);

// One command's usage, with what each argument and option means.
void print_command_help(const CommandHelp& help, std::FILE* out);

}  // namespace qx::tool
