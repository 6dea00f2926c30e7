// Checking the title block, the tutorial list and the selections, with the limits the menu
// and the builder work within.
#include "check/course_head.h"

#include "platform/errors.h"
#include "shell/tutorial_list.h"
#include "store/selection.h"

namespace qx::check {

namespace {

constexpr std::size_t kMaxTutorials = shell::kListCapacity - 1;  // "Previous Tutorial" takes one

bool starts_with(std::string_view line, std::string_view word) { return line.substr(0, word.size()) == word; }
bool is_marker(std::string_view line) {
    return starts_with(line, "#problem") || starts_with(line, "#grade") || starts_with(line, "#end");
}
bool ends_list(std::string_view name) { return name.empty() || name[0] == ' '; }

}  // namespace

std::vector<std::vector<int>> read_selection(std::string_view text, int line, Findings& findings) {
    std::vector<std::vector<int>> slots;
    std::vector<int> members;
    bool group_open = false;
    std::size_t group_column = 0;
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            std::size_t end = i;
            long value = 0;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
                value = value * 10 + (text[end] - '0');
                if (value > 1000000) value = 1000000;
                ++end;
            }
            if (value > 32767)
                findings.error(line, format_text("the number %.*s in the selection is larger than 32767",
                                                 static_cast<int>(end - i), text.data() + i));
            ++numbers;
            if (group_open) {
                members.push_back(static_cast<int>(value));
            } else {
                slots.push_back({static_cast<int>(value)});
            }
            i = end;
            continue;
        }
        if (c == '(') {
            if (group_open)
                findings.error(line, format_text("a group opens at column %zu inside the group opened at column %zu; "
                                                 "the members before it are dropped",
                                                 i + 1, group_column + 1));
            group_open = true;
            group_column = i;
            members.clear();
        } else if (c == ')') {
            if (!group_open) {
                findings.error(line, format_text("\")\" at column %zu closes no group", i + 1));
            } else if (members.empty()) {
                findings.error(line, format_text("the group at column %zu is empty and gives no problem",
                                                 group_column + 1));
            } else {
                slots.push_back(members);
            }
            group_open = false;
            members.clear();
        } else if (c != ' ' && c != ',' && c != '\t') {
            findings.error(line, format_text("the selection holds \"%c\" at column %zu; a selection holds only "
                                             "numbers, blanks, commas and groups in brackets",
                                             c, i + 1));
        }
        ++i;
    }
    if (group_open)
        findings.error(line, format_text("the group opened at column %zu is never closed, so it gives no problem",
                                         group_column + 1));
    if (numbers > store::kMaxListedNumbers)
        findings.error(line, format_text("the selection names %zu numbers; at most %zu fit", numbers,
                                         store::kMaxListedNumbers));
    return slots;
}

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
                          read_selection(selection.substr(0, shell::kSelectionLength), selection_line, findings)};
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
