// Reading and writing comma-separated values.
#include "csv.h"

#include "platform/errors.h"
#include "platform/platform.h"

namespace qx::tool {

namespace {

std::string quoted(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string trimmed(const std::string& field) {
    const std::size_t first = field.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return field.substr(first, field.find_last_not_of(" \t") - first + 1);
}

// Walks the text one character at a time; a quote opens a quoted stretch only at a field's
// start, and inside one a doubled quote stands for itself.
class CsvReader {
public:
    CsvReader(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    std::vector<CsvRow> rows() {
        while (at_ < text_.size()) read_row();
        return std::move(rows_);
    }

private:
    void read_row() {
        CsvRow row{line_, {}};
        std::string field;
        bool quoted_field = false;
        for (;;) {
            if (at_ >= text_.size() || text_[at_] == '\n') {
                if (at_ < text_.size()) ++at_, ++line_;
                end_field(row, field, quoted_field);
                break;
            }
            const char c = text_[at_++];
            if (c == ',') {
                end_field(row, field, quoted_field);
                field.clear();
                quoted_field = false;
            } else if (c == '"' && trimmed(field).empty() && !quoted_field) {
                field = read_quoted(row.line);
                quoted_field = true;
            } else if (c != '\r' && !(quoted_field && (c == ' ' || c == '\t'))) {
                field += c;
            }
        }
        const bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!blank) rows_.push_back(std::move(row));
    }

    std::string read_quoted(int opened_on) {
        std::string field;
        for (;;) {
            if (at_ >= text_.size()) {
                throw FatalError(format_text("%s:%d: a quote is never closed.", name_.c_str(), opened_on));
            }
            const char c = text_[at_++];
            if (c == '"') {
                if (at_ < text_.size() && text_[at_] == '"') {
                    field += '"';
                    ++at_;
                    continue;
                }
                return field;
            }
            if (c == '\n') ++line_;
            field += c;
        }
    }

    static void end_field(CsvRow& row, const std::string& field, bool quoted_field) {
        row.fields.push_back(quoted_field ? field : trimmed(field));
    }

    std::string_view text_;
    const std::string& name_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::vector<CsvRow> rows_;
};

// A whole number or a decimal, signed: a spreadsheet reads it as a number, not a formula.
bool plain_number(std::string_view text) {
    std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    bool digits = false, point = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9') {
            digits = true;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

}  // namespace

std::string spreadsheet_cell(std::string_view text) {
    std::string cell = platform::escape_text(text);
    const bool formula_like = !cell.empty() && std::string_view("=+-@").find(cell[0]) != std::string_view::npos;
    return formula_like && !plain_number(cell) ? "'" + cell : cell;
}

std::string csv_line(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += quoted(fields[i]);
    }
    return line + "\n";
}

std::vector<CsvRow> read_csv(std::string_view text, const std::string& name) {
    return CsvReader(text, name).rows();
}

}  // namespace qx::tool
