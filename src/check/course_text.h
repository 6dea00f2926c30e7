// A course file held in memory with its lines, so that findings can name the line of any byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "store/findings.h"

namespace qx::check {

class CourseText {
public:
    explicit CourseText(std::string bytes);

    const std::string& bytes() const { return bytes_; }
    std::size_t line_count() const { return starts_.size(); }
    // Line `number` (from 1) without its line end; empty past the last line.
    std::string_view line(std::size_t number) const;
    // The same with a carriage return before the '\n' kept.
    std::string_view raw_line(std::size_t number) const;
    // The line on which the byte at `offset` stands.
    int line_of(std::size_t offset) const;

private:
    std::string bytes_;
    std::vector<std::size_t> starts_;  // offset of each line's first byte
};

using store::Findings;

}  // namespace qx::check
