// Comma-separated values as a spreadsheet reads and writes them: fields that hold a comma, a
// quote or a line break are quoted, and a quote inside is doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::tool {

// One line of fields, ended by "\n".
std::string csv_line(const std::vector<std::string>& fields);

// A text from a test file as a cell a spreadsheet shows as it stands: bytes outside printable
// ASCII (and the backslash) as \xHH, and a text a spreadsheet would take for a formula (one
// starting with =, +, - or @ that is not a plain number) behind an apostrophe, which makes
// it text.
std::string spreadsheet_cell(std::string_view text);

struct CsvRow {
    int line = 0;  // the line of the file the row starts on
    std::vector<std::string> fields;
};

// The rows of `text`, blank lines left out; unquoted fields lose their surrounding blanks.
// A quote left open is a FatalError naming `name` and the line it opened on.
std::vector<CsvRow> read_csv(std::string_view text, const std::string& name);

}  // namespace qx::tool
