// The one walk over the head of a problem file: the title block, then the tutorial list a name
// and a selection at a time.
#include "store/course_head.h"

#include <optional>
#include <string_view>

#include "platform/errors.h"

namespace qx::store {

namespace {

constexpr std::size_t kMaxTutorials = kMenuEntries - 1;  // "Previous Tutorial" takes one

bool starts_with(std::string_view line, std::string_view word) { return line.substr(0, word.size()) == word; }
bool is_marker(std::string_view line) {
    return starts_with(line, "#problem") || starts_with(line, "#grade") || starts_with(line, "#end");
}
bool ends_list(std::string_view name) { return name.empty() || name[0] == ' '; }

class HeadWalk {
public:
    HeadWalk(CourseLines& lines, ReadMode mode) : lines_(lines), mode_(mode) {}

    CourseHead read() {
        std::optional<std::string> name = next_line(kTutorialNameLength);
        if (name && starts_with(*name, "*")) {
            if (!read_title()) {
                head_.first_body_line = last_line_ + 1;
                return std::move(head_);
            }
            name = next_line(kTutorialNameLength);
        }
        while (read_tutorial(name)) name = next_line(kTutorialNameLength);
        return std::move(head_);
    }

private:
    // The next line without its line end: leniently its first `limit` characters, strictly the
    // whole line. Nothing past the last line.
    std::optional<std::string> next_line(std::size_t limit) {
        ++number_;
        std::string line;
        if (!lines_.next(mode_.is_strict() ? std::string::npos : limit, line)) return std::nullopt;
        last_line_ = number_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    // The lines up to the one that closes the title block; false when none does.
    bool read_title() {
        for (;;) {
            std::optional<std::string> line = next_line(kTutorialNameLength);
            if (!line) {
                mode_.error(1, "the title block is never closed by a line that begins with \"*\"");
                return false;
            }
            if (starts_with(*line, "*")) return true;
            head_.title.push_back(std::move(*line));
        }
    }

    // The tutorial `name` begins, and its selection on the next line; false when `name` ends
    // the list instead.
    bool read_tutorial(const std::optional<std::string>& name) {
        const int name_line = number_;
        head_.first_body_line = name_line + 1;
        if (!name) {
            mode_.error(last_line_, "the tutorial list runs to the end of the file; end it with a blank line");
            return false;
        }
        if (ends_list(*name)) {
            if (head_.tutorials.empty())
                mode_.error(name_line, "the tutorial list is empty, so the menu offers no tutorial");
            return false;
        }
        if (!mode_.is_strict() && head_.tutorials.size() == kMenuEntries) return false;
        if (mode_.is_strict() && is_marker(*name)) {
            mode_.error(name_line, "the tutorial list does not end with a blank line before this marker, "
                                   "so the marker and the line after it are shown as a tutorial");
            return false;
        }
        const std::string selection = next_line(kTutorialSelectionLength).value_or("");
        const int selection_line = number_;
        if (mode_.is_strict() && is_marker(selection)) {
            mode_.error(selection_line, "the tutorial list does not end with a blank line before this marker, "
                                        "so the marker is read as a selection");
            return false;
        }
        // Only a strict reading holds whole lines that can be too long.
        if (name->size() > kTutorialNameLength)
            mode_.warning(name_line, format_text("the tutorial name is longer than %zu characters; the rest "
                                                 "is not shown",
                                                 kTutorialNameLength));
        if (selection.size() > kTutorialSelectionLength)
            mode_.error(selection_line, format_text("the selection is longer than %zu characters; the rest is "
                                                    "not read",
                                                    kTutorialSelectionLength));
        HeadTutorial tutorial{*name, selection.substr(0, kTutorialSelectionLength), name_line, selection_line, {}};
        tutorial.slots = read_selection(tutorial.selection, mode_, selection_line).slots;
        if (tutorial.slots.empty()) mode_.error(selection_line, "the tutorial selects no problem");
        if (head_.tutorials.size() == kMaxTutorials)
            mode_.error(name_line, format_text("the menu lists at most %zu tutorials; this one and those after "
                                               "it are not shown",
                                               kMaxTutorials));
        head_.tutorials.push_back(std::move(tutorial));
        return true;
    }

    CourseLines& lines_;
    ReadMode mode_;
    CourseHead head_;
    int number_ = 0;     // the line last asked for, from 1
    int last_line_ = 0;  // the last line found so far
};

}  // namespace

bool FileLines::next(std::size_t limit, std::string& line) {
    line.clear();
    int ch = std::fgetc(file_);
    if (ch == EOF) return false;
    while (ch != EOF && ch != '\n') {
        if (line.size() < limit) line.push_back(static_cast<char>(ch));
        ch = std::fgetc(file_);
    }
    return true;
}

CourseHead read_course_head(CourseLines& lines, ReadMode mode) { return HeadWalk(lines, mode).read(); }

}  // namespace qx::store
