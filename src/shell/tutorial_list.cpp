// The menu's entries from the lenient reading of the head of a problem file.
#include "shell/tutorial_list.h"

#include "store/course_head.h"

namespace qx::shell {

namespace {

store::CourseHead read_head(std::FILE* file) {
    store::FileLines lines(file);
    return store::read_course_head(lines, store::ReadMode::lenient());
}

}  // namespace

std::vector<std::string> read_title_lines(std::FILE* file) { return read_head(file).title; }

std::vector<TutorialEntry> read_tutorial_entries(std::FILE* file, bool with_previous) {
    std::vector<TutorialEntry> entries;
    if (with_previous) entries.push_back(TutorialEntry{kPreviousTutorial, "\x01", true});
    store::CourseHead head = read_head(file);
    for (store::HeadTutorial& tutorial : head.tutorials) {
        // "Previous Tutorial" takes the room of the last tutorial the list holds.
        if (entries.size() == store::kMenuEntries) break;
        entries.push_back(TutorialEntry{std::move(tutorial.name), std::move(tutorial.selection), false});
    }
    return entries;
}

}  // namespace qx::shell
