// Finding the marked texts of a problem file and pairing each problem with its grading routine.
#include "store/course_indexer.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <optional>

#include "platform/errors.h"

namespace qx::store {

namespace {

enum class MarkerKind { problem, grade, end };

struct Marker {
    MarkerKind kind;
    std::vector<int> numbers;
    std::size_t line_number;
    std::size_t line_start;  // first byte of the marker line: it ends the text before it
    std::size_t text_start;  // first byte after the marker line
};

struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::size_t line_number = 0;
};

bool starts_with_word(std::string_view line, std::string_view word) {
    return line.substr(0, word.size()) == word;
}

std::optional<std::vector<int>> parse_numbers(std::string_view rest) {
    std::vector<int> numbers;
    std::size_t position = 0;
    while (true) {
        while (position < rest.size() && (rest[position] == ' ' || rest[position] == '\t' ||
                                          rest[position] == '\r')) {
            ++position;
        }
        if (position == rest.size()) break;
        int value = 0;
        const char* first = rest.data() + position;
        const auto [end, status] = std::from_chars(first, rest.data() + rest.size(), value);
        if (status != std::errc() || value < std::numeric_limits<std::int16_t>::min() ||
            value > std::numeric_limits<std::int16_t>::max()) {
            return std::nullopt;
        }
        position += static_cast<std::size_t>(end - first);
        if (position < rest.size() && rest[position] != ' ' && rest[position] != '\t' &&
            rest[position] != '\r') {
            return std::nullopt;
        }
        numbers.push_back(value);
    }
    return numbers;
}

// Reads one line as a marker: nullopt for an ordinary line, an error text for a bad marker.
std::optional<Marker> read_marker(std::string_view line, std::size_t line_number,
                                  std::string& error) {
    struct Word {
        std::string_view text;
        MarkerKind kind;
    };
    static constexpr Word kWords[] = {
        {"#problem", MarkerKind::problem}, {"#grade", MarkerKind::grade}, {"#end", MarkerKind::end}};
    for (const Word& word : kWords) {
        if (!starts_with_word(line, word.text)) continue;
        std::string_view rest = line.substr(word.text.size());
        if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t' && rest[0] != '\r') return std::nullopt;
        const std::optional<std::vector<int>> numbers = parse_numbers(rest);
        const bool count_ok = numbers && (word.kind == MarkerKind::end      ? numbers->empty()
                                          : word.kind == MarkerKind::problem ? numbers->size() == 1
                                                                             : !numbers->empty());
        if (!count_ok) {
            error = format_text("line %zu: malformed marker \"%.*s\"", line_number,
                                static_cast<int>(line.size()), line.data());
            return std::nullopt;
        }
        return Marker{word.kind, *numbers, line_number, 0, 0};
    }
    return std::nullopt;
}

std::vector<Marker> find_markers(std::string_view course, std::string& error) {
    std::vector<Marker> markers;
    std::size_t line_start = 0;
    std::size_t line_number = 1;
    while (line_start < course.size() && error.empty()) {
        std::size_t line_end = course.find('\n', line_start);
        const std::size_t next = line_end == std::string_view::npos ? course.size() : line_end + 1;
        if (line_end == std::string_view::npos) line_end = course.size();
        const std::string_view line = course.substr(line_start, line_end - line_start);
        if (!line.empty() && line[0] == '#') {
            if (std::optional<Marker> marker = read_marker(line, line_number, error)) {
                marker->line_start = line_start;
                marker->text_start = next;
                markers.push_back(*marker);
            }
        }
        line_start = next;
        ++line_number;
    }
    return markers;
}

}  // namespace

IndexBuild build_course_index(std::string_view course) {
    IndexBuild build;
    std::vector<Marker> markers = find_markers(course, build.error);
    if (!build.error.empty()) return build;

    std::map<int, Span> problems;
    std::map<int, Span> grades;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const Marker& marker = markers[i];
        if (marker.kind == MarkerKind::end) continue;
        const std::size_t end = i + 1 < markers.size() ? markers[i + 1].line_start : course.size();
        const Span span{marker.text_start, end - marker.text_start, marker.line_number};
        if (span.length > std::numeric_limits<std::uint16_t>::max() ||
            span.offset > std::numeric_limits<std::uint32_t>::max()) {
            build.error = format_text("line %zu: the text is longer than 65535 bytes", marker.line_number);
            return build;
        }
        std::map<int, Span>& table = marker.kind == MarkerKind::problem ? problems : grades;
        for (int number : marker.numbers) {
            if (!table.emplace(number, span).second) {
                build.error = format_text("line %zu: %s %d is given twice", marker.line_number,
                                          marker.kind == MarkerKind::problem ? "problem" : "grading routine",
                                          number);
                return build;
            }
        }
    }
    for (const auto& [number, span] : problems) {
        if (!grades.count(number)) {
            build.error = format_text("line %zu: problem %d has no grading routine", span.line_number, number);
            return build;
        }
    }
    for (const auto& [number, span] : grades) {
        if (!problems.count(number)) {
            build.error = format_text("line %zu: grading routine %d has no problem", span.line_number, number);
            return build;
        }
    }
    for (const auto& [number, text] : problems) {
        const Span& grading = grades.at(number);
        build.records.push_back(IndexRecord{static_cast<std::uint32_t>(text.offset),
                                            static_cast<std::uint16_t>(text.length),
                                            static_cast<std::uint32_t>(grading.offset),
                                            static_cast<std::uint16_t>(grading.length),
                                            static_cast<std::int16_t>(number)});
    }
    return build;
}

std::vector<std::uint8_t> encode_index(const std::vector<IndexRecord>& records) {
    std::vector<std::uint8_t> bytes(records.size() * kIndexRecordSize);
    for (std::size_t i = 0; i < records.size(); ++i) {
        encode_index_record(records[i], std::span<std::uint8_t>(bytes).subspan(i * kIndexRecordSize,
                                                                              kIndexRecordSize));
    }
    return bytes;
}

}  // namespace qx::store
