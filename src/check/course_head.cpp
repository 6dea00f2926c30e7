// Checking the title block, the tutorial list and the selections, with the limits the menu
// and the builder work within.
#include "check/course_head.h"

#include "platform/errors.h"
#include "shell/tutorial_list.h"

namespace qx::check {

namespace {

constexpr std::size_t kMaxTutorials = shell::kListCapacity - 1;  // "Previous Tutorial" takes one

bool starts_with(std::string_view line, std::string_view word) { return line.substr(0, word.size()) == word; }
bool is_marker(std::string_view line) {
    return starts_with(line, "#problem") || starts_with(line, "#grade") || starts_with(line, "#end");
}
bool ends_list(std::string_view name) { return name.empty() || name[0] == ' '; }

}  // namespace

CourseHead read_course_head(const CourseText& course, Findings& findings) {
    CourseHead head;
    std::size_t number = 1;
    if (starts_with(course.line(1), "*")) {
        number = 2;
        while (number <= course.line_count() && !starts_with(course.line(number), "*")) ++number;
        if (number > course.line_count()) {
            findings.error(1, "the title block is never closed by a line that begins with \"*\"");
            head.first_body_line = static_cast<int>(course.line_count()) + 1;
            return head;
        }
        ++number;
    }
    for (;; number += 2) {
        if (number > course.line_count()) {
            findings.error(static_cast<int>(course.line_count()),
                           "the tutorial list runs to the end of the file; end it with a blank line");
            break;
        }
        const std::string_view name = course.line(number);
        const int name_line = static_cast<int>(number);
        if (ends_list(name)) {
            if (head.tutorials.empty())
                findings.error(name_line, "the tutorial list is empty, so the menu offers no tutorial");
            break;
        }
        if (is_marker(name)) {
            findings.error(name_line, "the tutorial list does not end with a blank line before this marker, "
                                      "so the marker and the line after it are shown as a tutorial");
            break;
        }
        const std::string_view selection = course.line(number + 1);
        const int selection_line = name_line + 1;
        if (is_marker(selection)) {
            findings.error(selection_line, "the tutorial list does not end with a blank line before this marker, "
                                           "so the marker is read as a selection");
            break;
        }
        if (name.size() > shell::kNameLength)
            findings.warning(name_line, format_text("the tutorial name is longer than %zu characters; the rest "
                                                    "is not shown",
                                                    shell::kNameLength));
        if (selection.size() > shell::kSelectionLength)
            findings.error(selection_line, format_text("the selection is longer than %zu characters; the rest is "
                                                       "not read",
                                                       shell::kSelectionLength));
        Tutorial tutorial{std::string(name), name_line, selection_line,
                          store::read_selection(selection.substr(0, shell::kSelectionLength), store::ReadMode::strict(findings),
                                               selection_line)
                              .slots};
        if (tutorial.slots.empty()) findings.error(selection_line, "the tutorial selects no problem");
        if (head.tutorials.size() == kMaxTutorials)
            findings.error(name_line, format_text("the menu lists at most %zu tutorials; this one and those after "
                                                  "it are not shown",
                                                  kMaxTutorials));
        head.tutorials.push_back(std::move(tutorial));
    }
    head.first_body_line = static_cast<int>(number) + 1;
    return head;
}

}  // namespace qx::check
