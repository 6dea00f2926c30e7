// Reading the title block and the tutorial list at the head of a problem file.
#include "shell/tutorial_list.h"

namespace qx::shell {

namespace {

bool starts_with_star(const std::string& line) { return !line.empty() && line[0] == '*'; }

// The list ends at a name that is empty or begins with a blank.
bool ends_list(const std::string& name) { return name.empty() || name[0] == ' '; }

}  // namespace

bool read_limited_line(std::FILE* file, std::size_t limit, std::string& line) {
    line.clear();
    int ch = std::fgetc(file);
    if (ch == EOF) return false;
    while (ch != EOF && ch != '\n') {
        if (line.size() < limit) line.push_back(static_cast<char>(ch));
        ch = std::fgetc(file);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::vector<std::string> read_title_lines(std::FILE* file) {
    std::vector<std::string> lines;
    std::string line;
    if (!read_limited_line(file, kNameLength, line) || !starts_with_star(line)) return lines;
    while (read_limited_line(file, kNameLength, line) && !starts_with_star(line)) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<TutorialEntry> read_tutorial_entries(std::FILE* file, bool with_previous) {
    std::vector<TutorialEntry> entries;
    if (with_previous) entries.push_back(TutorialEntry{kPreviousTutorial, "\x01", true});

    std::string name;
    read_limited_line(file, kNameLength, name);
    if (starts_with_star(name)) {
        while (read_limited_line(file, kNameLength, name) && !starts_with_star(name)) {
        }
        read_limited_line(file, kNameLength, name);
    }
    // Each turn completes the entry at the next index; the one that ends the list, and one
    // that would stand at index 98, are not kept.
    for (;;) {
        TutorialEntry entry{name, {}, false};
        read_limited_line(file, kSelectionLength, entry.selection);
        read_limited_line(file, kNameLength, name);
        if (ends_list(entry.name) || entries.size() == static_cast<std::size_t>(kListCapacity)) break;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace qx::shell
