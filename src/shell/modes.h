// The command line's mode words, the file paths built from them and the environment, and the
// choice of start-up sequence.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qx::shell {

// Sizes of the fixed texts these values travel in: one byte of each holds the terminator.
inline constexpr std::size_t kBaseNameCapacity = 46;
inline constexpr std::size_t kPathCapacity = 80;

struct ModeFlags {
    bool test = false;
    bool master = false;
    bool demo = false;
    std::string base_name;  // given with "/", empty if none
};

enum class StartupSequence { tutorial, test, demo };

struct FilePaths {
    std::string font = "tutorial.fon";
    std::string problem_file;
    std::string index;
    std::string state_file = "tutorial.fil";
};

// Reads the words after the program name. A base name that does not fit its buffer is refused
// with a FatalError.
ModeFlags read_arguments(const std::vector<std::string>& words);

// Demo wins over test, and test over master (which then runs as tutorial mode does).
StartupSequence startup_sequence(const ModeFlags& flags);

using EnvironmentReader = std::function<const char*(const char* name)>;

// Fills the four paths from the flags, the data-directory variable and the base name. A path
// that does not fit its buffer is refused with a FatalError.
FilePaths build_paths(const ModeFlags& flags, const EnvironmentReader& environment);

}  // namespace qx::shell
