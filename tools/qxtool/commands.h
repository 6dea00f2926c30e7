// The subcommands of qxtool, one function each, reached through the table in main.cpp.
// Each takes the words after the subcommand name and returns the exit code: 0 success,
// 1 failure (the message on stderr), 2 a usage error.
#pragma once

#include <string>
#include <vector>

namespace qx::tool {

using Arguments = std::vector<std::string>;

int run_index(const Arguments& args);
int run_compile(const Arguments& args);
int run_run(const Arguments& args);
int run_render(const Arguments& args);
int run_prepare(const Arguments& args);
int run_show(const Arguments& args);
int run_formula(const Arguments& args);
int run_mktest(const Arguments& args);
int run_extend(const Arguments& args);
int run_collect(const Arguments& args);
int run_reopen(const Arguments& args);
int run_check(const Arguments& args);
int run_preview(const Arguments& args);

// The font the drawing commands use without --font: "tutorial.fon" in the current folder, else
// the source tree's fonts/tutorial.fon.
std::string default_font_path();

}  // namespace qx::tool
