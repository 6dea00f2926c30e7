// Splitting a course file into lines and finding the line of a byte.
#include "check/course_text.h"

#include <algorithm>

namespace qx::check {

CourseText::CourseText(std::string bytes) : bytes_(std::move(bytes)) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < bytes_.size(); ++i)
        if (bytes_[i] == '\n' && i + 1 < bytes_.size()) starts_.push_back(i + 1);
}

std::string_view CourseText::line(std::size_t number) const {
    std::string_view text = raw_line(number);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

std::string_view CourseText::raw_line(std::size_t number) const {
    if (number == 0 || number > starts_.size()) return {};
    const std::size_t start = starts_[number - 1];
    std::size_t end = bytes_.find('\n', start);
    if (end == std::string::npos) end = bytes_.size();
    return std::string_view(bytes_).substr(start, end - start);
}

int CourseText::line_of(std::size_t offset) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int>(after - starts_.begin());
}

}  // namespace qx::check
