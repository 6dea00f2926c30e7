// Reading the mode words and building the file paths.
#include "shell/modes.h"

#include "platform/errors.h"

namespace qx::shell {

namespace {

void check_path_fits(const std::string& path) {
    if (path.size() >= kPathCapacity) {
        throw FatalError(format_text("The path %s is longer than %zu characters.", path.c_str(),
                                     kPathCapacity - 1));
    }
}

// The data directory is the variable's value followed by the directory separator, or nothing.
std::string data_directory(const ModeFlags& flags, const EnvironmentReader& environment) {
    const char* value = environment(flags.test ? "QXTEST" : "QXTUT");
    // An empty value names no directory, like an unset one: the files are in the current folder.
    if (value == nullptr || *value == '\0') return {};
    std::string directory = value;
    if (directory.back() != '/') directory += '/';
    return directory;
}

}  // namespace

ModeFlags read_arguments(const std::vector<std::string>& words) {
    ModeFlags flags;
    for (const std::string& word : words) {
        if (word.empty()) continue;
        switch (word[0]) {
            case 't':
                if (word == "test") flags.test = true;
                break;
            case '/':
                flags.base_name = word.substr(1);
                if (flags.base_name.size() >= kBaseNameCapacity) {
                    throw FatalError(format_text("The name %s is longer than %zu characters.",
                                                 flags.base_name.c_str(), kBaseNameCapacity - 1));
                }
                break;
            case 'd':
                if (word == "demo") flags.demo = true;
                break;
            case 'm':
                if (word == "master") flags.master = true;
                break;
            default:
                break;
        }
    }
    return flags;
}

StartupSequence startup_sequence(const ModeFlags& flags) {
    if (flags.demo) return StartupSequence::demo;
    if (flags.test) return StartupSequence::test;
    return StartupSequence::tutorial;
}

FilePaths build_paths(const ModeFlags& flags, const EnvironmentReader& environment) {
    const std::string directory = data_directory(flags, environment);
    FilePaths paths;
    paths.font = directory + "tutorial.fon";
    std::string base;
    if (!flags.base_name.empty()) {
        // Only the name given with "/" is cut at its first ".": a data directory such as
        // "../courses" keeps its dots.
        base = flags.base_name.substr(0, flags.base_name.find('.'));
    } else {
        base = (flags.master || flags.test) ? "probfile" : "zedevur";
    }
    paths.problem_file = directory + base + ".txt";
    paths.index = directory + base + ".inx";
    paths.state_file = "tutorial.fil";
    for (const std::string* path : {&paths.font, &paths.problem_file, &paths.index}) {
        check_path_fits(*path);
    }
    return paths;
}

}  // namespace qx::shell
