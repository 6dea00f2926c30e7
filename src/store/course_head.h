// The head of a course's problem file: an optional title block between two lines that begin
// with "*", then the tutorial list, a name line and a selection line for each tutorial, ended by
// a line that is empty or begins with a blank. The tutor's menu reads it leniently, keeping what
// it shows; the course check reads it strictly and reports what the menu would drop or misread.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "store/findings.h"
#include "store/selection.h"

namespace qx::store {

inline constexpr std::size_t kTutorialNameLength = 79;        // characters of a name or title line shown
inline constexpr std::size_t kTutorialSelectionLength = 179;  // characters of a selection line read
inline constexpr std::size_t kMenuEntries = 98;               // entries listed, "Previous Tutorial" included

// A course file's lines from the first.
class CourseLines {
public:
    virtual ~CourseLines() = default;
    // The first `limit` characters of the next line, its '\n' not counted; false past the last line.
    virtual bool next(std::size_t limit, std::string& line) = 0;
};

// The lines of an open file, read only as far as they are asked for; the rest of a line longer
// than its limit is passed over.
class FileLines final : public CourseLines {
public:
    explicit FileLines(std::FILE* file) : file_(file) {}
    bool next(std::size_t limit, std::string& line) override;

private:
    std::FILE* file_;
};

struct HeadTutorial {
    std::string name;
    std::string selection;  // the part of the selection line that is read
    int name_line = 0;
    int selection_line = 0;
    std::vector<SelectionSlot> slots;
};

struct CourseHead {
    std::vector<std::string> title;
    std::vector<HeadTutorial> tutorials;
    int first_body_line = 1;  // the first line after the one that ends the list
};

// Leniently, each line keeps the characters the menu shows, a carriage return that ends them
// dropped; a marker line is read as a name or a selection like any other; the list ends at the
// end of the file, or once it holds as many tutorials as the menu lists. Strictly, lines are
// read whole, and what the lenient reading would cut, misread or drop is reported: a title block
// never closed, a list that is empty or not ended by a blank line, a name or a selection too
// long, a selection that selects nothing, more tutorials than the menu shows beside "Previous
// Tutorial".
CourseHead read_course_head(CourseLines& lines, ReadMode mode);

}  // namespace qx::store
