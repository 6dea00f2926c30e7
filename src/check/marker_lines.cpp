// Finding the lines that were meant as markers.
#include "check/marker_lines.h"

#include <cctype>
#include <string>

#include "lang/error_report.h"
#include "platform/errors.h"

namespace qx::check {

namespace {

constexpr const char* kMarkerWords[] = {"problem", "grade", "end"};

// The marker word `word` was meant as: one it equals in lower case, or one a slip or two away
// from it (not for words so short that any would be).
const char* meant_marker(const std::string& word) {
    for (const char* marker : kMarkerWords)
        if (word == marker) return marker;
    for (const char* marker : kMarkerWords) {
        const std::size_t most = std::string_view(marker).size() <= 3 ? 0 : 2;
        if (lang::edit_distance(word, marker) <= most) return marker;
    }
    return nullptr;
}

}  // namespace

void check_marker_lookalikes(const CourseText& course, Findings& findings) {
    for (std::size_t number = 1; number <= course.line_count(); ++number) {
        const std::string_view line = course.line(number);
        const std::size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string_view::npos || line[hash] != '#') continue;
        std::size_t end = hash + 1;
        while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]))) ++end;
        const std::string written(line.substr(hash + 1, end - hash - 1));
        std::string word;
        for (char c : written) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const char* meant = meant_marker(word);
        if (meant == nullptr) continue;
        const bool indented = hash > 0;
        if (!indented && written == meant) continue;  // a marker, well or badly formed: the index says
        const int at = static_cast<int>(number);
        if (indented)
            findings.error(at, format_text("\"%s\" is read as part of the text above it, not as a marker: a "
                                           "marker line starts with \"#%s\" in its first column",
                                           std::string(line).c_str(), meant));
        else
            findings.error(at, format_text("\"%s\" is read as part of the text above it, not as a marker: did you "
                                           "mean \"#%s\"?",
                                           std::string(line).c_str(), meant));
    }
}

}  // namespace qx::check
