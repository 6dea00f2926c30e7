// qxtool run FILE [--set NAME=VALUE]...: compiles one algorithm and runs it once over a zeroed
// variable store whose result is "U", after setting the given predeclared variables, then
// prints every variable that is not empty or zero as NAME=VALUE in store order. Compile and
// run-time errors reach qxtool's top, which prints the message on stderr and exits with 1.
// A multi-part algorithm prints each part its EJECT writes as the builder would write it,
// followed by a line "eject", and then the last part.
// With QX_CLOCK set, the clock the binding seeds the random generator from is that value.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "commands.h"
#include "lang/variable_store.h"
#include "platform/errors.h"
#include "platform/input_file.h"
#include "platform/platform.h"
#include "store/index_record.h"
#include "store/routine_runner.h"

namespace qx::tool {

namespace {

using lang::StoreVariable;
using lang::VariableStore;

const StoreVariable* store_variable(std::string_view name) {
    for (const StoreVariable& variable : lang::kStoreVariables)
        if (variable.name == name) return &variable;
    return nullptr;
}

int usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    std::fputs("usage: qxtool run FILE [--set NAME=VALUE]...\n", stderr);
    return 2;
}

// Sets one predeclared variable from its command-line text; returns an error text or "".
std::string set_variable(VariableStore& store, const std::string& assignment) {
    std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) return "--set needs NAME=VALUE, not \"" + assignment + "\".";
    std::string name = assignment.substr(0, equals);
    std::string value = platform::unescape_text(assignment.substr(equals + 1));
    const StoreVariable* variable = store_variable(name);
    if (variable == nullptr) return "\"" + name + "\" is not a predeclared variable of the store.";
    switch (variable->type) {
        case lang::kTypeString:
            if (value.size() > lang::store_layout::kTextSize - 1) return "The value of " + name + " is too long.";
            store.set_text(variable->offset, value);
            return "";
        case lang::kTypeChar:
            if (value.size() > 1) return "The value of " + name + " must be one character.";
            store.bytes[variable->offset] = value.empty() ? 0 : static_cast<uint8_t>(value[0]);
            return "";
        default: {
            int number = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (error != std::errc() || end != value.data() + value.size() || number < -32768 || number > 32767)
                return "The value of " + name + " must be a number from -32768 to 32767.";
            store.set_key(static_cast<int16_t>(number));
            return "";
        }
    }
}

// The clock of the binding: QX_CLOCK when it is set, else the system's.
lang::ClockFunction binding_clock() {
    std::optional<std::int64_t> start = platform::Settings::from_environment().virtual_clock_start;
    if (!start) return {};
    std::int64_t seconds = *start;
    return [seconds] { return seconds; };
}

}  // namespace

int run_run(const Arguments& args) {
    if (args.empty()) return usage("");
    auto store = std::make_unique<VariableStore>();
    store->bytes[lang::store_layout::kResult] = 'U';
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--set" || i + 1 == args.size()) return usage("Unexpected argument \"" + args[i] + "\".");
        std::string problem = set_variable(*store, args[++i]);
        if (!problem.empty()) return usage(problem);
    }
    // No longer a text than a course's index can locate is read: the tutor could never meet it.
    std::optional<std::string> read = platform::read_input_file(args[0], store::kMaxTextLength);
    if (!read) throw FatalError(format_text("Cannot open %s.", args[0].c_str()));
    std::string text = std::move(*read);
    text.push_back(lang::kEndOfText);

    auto interpreter = std::make_unique<lang::Interpreter>(binding_clock());
    // Messages name the algorithm from its heading; until the heading has been read, the
    // file's own name stands in for it.
    interpreter->algorithm_name = std::filesystem::path(args[0]).stem().string();
    {
        store::CompiledRoutine algorithm(*interpreter, *store, text);
        VariableStore& parts = *store;
        algorithm.run(store::EjectPolicy::calling(
            [&parts] { std::fputs((lang::list_variables(parts) + "eject\n").c_str(), stdout); }));
    }
    std::fputs(lang::list_variables(*store).c_str(), stdout);
    return 0;
}

}  // namespace qx::tool
