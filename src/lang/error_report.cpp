// Builds the source listing, the three compile-time message formats and the run-time format.
#include "lang/error_report.h"

#include <algorithm>

#include "lang/interpreter.h"
#include "platform/errors.h"

namespace qx::lang {

namespace {

constexpr std::size_t kUnterminatedLineBytes = 80;

// The current line up to its carriage return or line feed. A line that neither ends runs to the
// end of the text and is cut after 80 bytes.
std::string_view line_text(const ScannerState& s) {
    std::size_t end_of_text = s.buffer.empty() ? 0 : s.buffer.size() - 1;
    std::size_t start = std::min(s.line_start, end_of_text);
    std::size_t end = start;
    while (end < end_of_text && s.buffer[end] != '\r' && s.buffer[end] != '\n') ++end;
    if (end == end_of_text) end = std::min(end, start + kUnterminatedLineBytes);
    return std::string_view(s.buffer.data() + start, end - start);
}

// The column of the token start on its line: tabs advance to the next multiple of 8.
std::size_t token_column(const ScannerState& s) {
    std::size_t column = 0;
    for (std::size_t i = s.line_start; i < s.token_start && i < s.buffer.size(); ++i)
        column = s.buffer[i] == '\t' ? (column / 8 + 1) * 8 : column + 1;
    return column;
}

// Bytes up to a zero byte, as a C text would show them.
std::string_view as_c_text(std::string_view text) {
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

}  // namespace

std::string source_listing(const ScannerState& s) {
    std::string listing = format_text("%-8d", s.line);
    listing += as_c_text(line_text(s));
    listing += '\n';
    listing.append(token_column(s) + 8, '-');
    listing += "^ \n";
    return listing;
}

void report_lexical_error(const Interpreter& in) {
    const ScannerState& s = in.scanner;
    std::string text = source_listing(s) + "Unrecognized token ";
    text += as_c_text(s.token_text());
    text += " in algorithm " + in.algorithm_name;
    throw FatalError(text);
}

void report_syntax_error(const Interpreter& in) {
    throw FatalError(source_listing(in.scanner) + "unrecognized syntax in algorithm " + in.algorithm_name);
}

void report_compile_error(const Interpreter& in, CompileMessage message) {
    std::string text = source_listing(in.scanner) + "\n";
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
