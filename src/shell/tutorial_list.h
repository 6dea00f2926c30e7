// The head of a problem file as the menu reads it: the title block between two lines that
// begin with "*", and the tutorial list of name and selection lines after it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qx::shell {

inline constexpr const char* kPreviousTutorial = "Previous Tutorial";

struct TutorialEntry {
    std::string name;
    std::string selection;
    // The entry that resumes the state file already present.
    bool previous = false;
};

// The title lines of the file's title block (none when the first line does not begin with "*").
std::vector<std::string> read_title_lines(std::FILE* file);

// The tutorial list, with the "Previous Tutorial" entry first when `with_previous` is set. The
// list ends at the first name that is empty or begins with a blank, and holds at most 98
// entries.
std::vector<TutorialEntry> read_tutorial_entries(std::FILE* file, bool with_previous);

}  // namespace qx::shell
