// A course file held in memory with its lines, so that findings can name the line of any byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"

namespace qx::check {

class CourseText {
public:
    explicit CourseText(std::string bytes);

    const std::string& bytes() const { return bytes_; }
    std::size_t line_count() const { return starts_.size(); }
    // Line `number` (from 1) without its line end; empty past the last line.
    std::string_view line(std::size_t number) const;
    // The line on which the byte at `offset` stands.
    int line_of(std::size_t offset) const;

private:
    std::string bytes_;
    std::vector<std::size_t> starts_;  // offset of each line's first byte
};

// Findings gathered by one part of the check.
class Findings {
public:
    void error(int line, std::string message) { add(line, Severity::error, std::move(message)); }
    void warning(int line, std::string message) { add(line, Severity::warning, std::move(message)); }
    void add(int line, Severity severity, std::string message) {
        list_.push_back(Finding{line, severity, std::move(message)});
    }
    void append(const Findings& other) { list_.insert(list_.end(), other.list_.begin(), other.list_.end()); }
    const std::vector<Finding>& list() const { return list_; }
    bool has_errors() const;

private:
    std::vector<Finding> list_;
};

}  // namespace qx::check
