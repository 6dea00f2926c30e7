// Builds the source listing, the three compile-time message formats and the run-time format,
// and the lines that say what went wrong where the parser can tell.
#include "lang/error_report.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "lang/interpreter.h"
#include "platform/errors.h"

namespace qx::lang {

namespace {

constexpr std::size_t kUnterminatedLineBytes = 80;

// A place in the source a listing points at: a line, where it starts, and the byte under which
// the caret stands.
struct SourcePlace {
    int line;
    std::size_t line_start;
    std::size_t at;
};

SourcePlace current_token(const ScannerState& s) { return {s.line, s.line_start, s.token_start}; }

// Just after the token the parser shifted last, when it stands on an earlier line than the
// current token: where a construct that ended there, or a ";" after it, belongs.
std::optional<SourcePlace> after_previous_token(const ScannerState& s) {
    if (s.previous_end == 0 || s.previous_end > s.token_start || s.token_start >= s.buffer.size()) return std::nullopt;
    int lines_between = 0;
    for (std::size_t i = s.previous_end; i < s.token_start; ++i) lines_between += s.buffer[i] == '\n';
    if (lines_between == 0) return std::nullopt;
    std::size_t start = s.previous_end;
    while (start > 0 && s.buffer[start - 1] != '\n') --start;
    return SourcePlace{s.line - lines_between, start, s.previous_end};
}

// The line from `start` up to its carriage return or line feed. A line that neither ends runs
// to the end of the text and is cut after 80 bytes.
std::string_view line_text(const ScannerState& s, std::size_t line_start) {
    std::size_t end_of_text = s.buffer.empty() ? 0 : s.buffer.size() - 1;
    std::size_t start = std::min(line_start, end_of_text);
    std::size_t end = start;
    while (end < end_of_text && s.buffer[end] != '\r' && s.buffer[end] != '\n') ++end;
    if (end == end_of_text) end = std::min(end, start + kUnterminatedLineBytes);
    return std::string_view(s.buffer.data() + start, end - start);
}

// The column of the place on its line: tabs advance to the next multiple of 8.
std::size_t place_column(const ScannerState& s, const SourcePlace& place) {
    std::size_t column = 0;
    for (std::size_t i = place.line_start; i < place.at && i < s.buffer.size(); ++i)
        column = s.buffer[i] == '\t' ? (column / 8 + 1) * 8 : column + 1;
    return column;
}

// Bytes up to a zero byte, as a C text would show them.
std::string_view as_c_text(std::string_view text) {
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

std::string listing_at(const ScannerState& s, const SourcePlace& place) {
    std::string listing = format_text("%-8d", place.line);
    listing += as_c_text(line_text(s, place.line_start));
    listing += '\n';
    listing.append(place_column(s, place) + 8, '-');
    listing += "^ \n";
    return listing;
}

}  // namespace

std::string source_listing(const ScannerState& s) { return listing_at(s, current_token(s)); }

// The optimal string alignment distance: a swap of two neighbours counts as one edit, the
// commonest slip in typing.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    const std::size_t width = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * width);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
    for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
    for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + changed});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    }
    return at(a.size(), b.size());
}


std::string nearest_builtin_name(std::string_view name) {
    // A name one or two edits away, and not shorter than the edits, reads as a slip of the pen.
    const std::size_t most_edits = std::min<std::size_t>(2, name.size() / 3);
    std::string nearest;
    std::size_t nearest_edits = most_edits + 1;
    for (int code = BuiltinTable::kFirstCode; code <= BuiltinTable::kLastCode; ++code) {
        const std::string_view candidate = BuiltinTable::name(code);
        if (candidate.empty()) continue;
        const std::size_t edits = edit_distance(name, candidate);
        if (edits < nearest_edits) {
            nearest = candidate;
            nearest_edits = edits;
        }
    }
    return nearest;
}

namespace {

// The lines a syntax hint adds.
std::string hint_lines(const ScannerState& s, const SyntaxHint& hint) {
    std::string text;
    if (!hint.unknown_routine.empty()) {
        const std::string nearest = nearest_builtin_name(hint.unknown_routine);
        text += "\n";
        if (!nearest.empty()) text += nearest + "? ";
        text += "'" + hint.unknown_routine + "' is not a known routine";
    } else if (hint.semicolon_missing) {
        if (const std::optional<SourcePlace> place = after_previous_token(s))
            text += "\n" + listing_at(s, *place) + format_text("a ';' is missing at the end of line %d", place->line);
    }
    return text;
}

}  // namespace

void report_lexical_error(const Interpreter& in) {
    const ScannerState& s = in.scanner;
    std::string text = source_listing(s) + "Unrecognized token ";
    text += as_c_text(s.token_text());
    text += " in algorithm " + in.algorithm_name;
    throw FatalError(text);
}

void report_syntax_error(const Interpreter& in, const SyntaxHint& hint) {
    throw FatalError(source_listing(in.scanner) + "unrecognized syntax in algorithm " + in.algorithm_name +
                     hint_lines(in.scanner, hint));
}

// A semantic action checks a construct once the token after it has been read; when that token
// stands on a later line, the listing shows the construct's own line, the caret after its end.
void report_compile_error(const Interpreter& in, CompileMessage message) {
    const ScannerState& s = in.scanner;
    const std::optional<SourcePlace> construct = s.in_actions ? after_previous_token(s) : std::nullopt;
    std::string text = listing_at(s, construct ? *construct : current_token(s)) + "\n";
    text += kCompileMessages[static_cast<std::size_t>(message)];
    text += "( In problem " + in.algorithm_name + ").";
    throw FatalError(text);
}

void report_alone(const char* message) { throw FatalError(message); }

namespace {

constexpr const char* kRunMessages[] = {
    "Division by zero in line %d.",
    "Division by zero (div) in line %d.",
    "Division by zero (mod) in line %d.",
    "Array index out of range in line %d",
    "String too long in line %d.",
    "ln of a negative number in line %d.",
    "square root of a negative number in line %d.",
    "The loop in line %d ran past the step budget of ten million passes.",
    "The algorithm ran past the time budget of five seconds of processor time in line %d.",
};

}  // namespace

void report_run_error(const Interpreter& in, RunMessage message, int line) {
    report_run_text(in, format_text(kRunMessages[static_cast<std::size_t>(message)], line));
}

void report_run_text(const Interpreter& in, const std::string& message) {
    throw FatalError(message + " (In problem " + in.algorithm_name + ").");
}

}  // namespace qx::lang
