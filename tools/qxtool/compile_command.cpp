// qxtool compile FILE: compiles one algorithm text against a zeroed variable store. Silent with
// exit code 0 when it compiles; otherwise the fatal message reaches qxtool's top, which prints
// it on stderr and exits with 1.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "commands.h"
#include "lang/interpreter.h"
#include "platform/errors.h"
#include "platform/input_file.h"
#include "store/index_record.h"
#include "store/routine_runner.h"

namespace qx::tool {

int run_compile(const Arguments& args) {
    if (args.size() != 1) {
        std::fputs("usage: qxtool compile FILE\n", stderr);
        return 2;
    }
    // No longer a text than a course's index can locate is read: the tutor could never meet it.
    std::optional<std::string> read = platform::read_input_file(args[0], store::kMaxTextLength);
    if (!read) throw FatalError(format_text("Cannot open %s.", args[0].c_str()));
    std::string text = std::move(*read);
    text.push_back(lang::kEndOfText);

    auto interpreter = std::make_unique<lang::Interpreter>();
    // Messages name the algorithm from its heading; until the heading has been read, the
    // file's own name stands in for it.
    interpreter->algorithm_name = std::filesystem::path(args[0]).stem().string();
    if (const std::optional<std::string> message = store::compile_message(*interpreter, std::move(text)))
        throw FatalError(*message);
    return 0;
}

}  // namespace qx::tool
