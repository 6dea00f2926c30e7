// Editing a zero-terminated math text in its fixed buffer.
#include "editor/edited_text.h"

#include <algorithm>
#include <cstring>

namespace qx::editor {

EditedText::EditedText(std::span<std::uint8_t> buffer) : buffer_(buffer) {
    if (!buffer_.empty() && std::memchr(buffer_.data(), 0, buffer_.size()) == nullptr)
        buffer_.back() = 0;
}

int EditedText::capacity() const {
    if (buffer_.empty()) return 0;
    return std::min(mathtext::max_text_codes, static_cast<int>(buffer_.size()) - 1);
}

int EditedText::length() const {
    if (buffer_.empty()) return 0;
    const void* end = std::memchr(buffer_.data(), 0, buffer_.size());
    const int n = end ? static_cast<int>(static_cast<const std::uint8_t*>(end) - buffer_.data())
                      : static_cast<int>(buffer_.size()) - 1;
    // A text longer than any math text (only possible in a foreign buffer) is seen cut.
    return std::min(n, capacity());
}

Code EditedText::at(int i) const {
    if (i < 0 || i >= length()) return mathtext::MT_END;
    return buffer_[static_cast<std::size_t>(i)];
}

std::string_view EditedText::view() const {
    return {reinterpret_cast<const char*>(buffer_.data()), static_cast<std::size_t>(length())};
}

bool EditedText::insert(int pos, std::string_view codes) {
    const int n = length();
    const int k = static_cast<int>(codes.size());
    if (pos < 0 || pos > n || n + k > capacity()) return false;
    std::uint8_t* data = buffer_.data();
    std::memmove(data + pos + k, data + pos, static_cast<std::size_t>(n - pos));
    std::memcpy(data + pos, codes.data(), codes.size());
    data[n + k] = 0;
    return true;
}

void EditedText::replace(int pos, Code code) {
    if (pos < 0 || pos >= length() || code == 0) return;
    buffer_[static_cast<std::size_t>(pos)] = code;
}

void EditedText::erase(int pos, int count) {
    const int n = length();
    if (pos < 0 || pos >= n || count <= 0) return;
    count = std::min(count, n - pos);
    std::uint8_t* data = buffer_.data();
    std::memmove(data + pos, data + pos + count, static_cast<std::size_t>(n - pos - count));
    data[n - count] = 0;
}

void EditedText::assign(std::string_view codes) {
    if (buffer_.empty()) return;
    const std::size_t k = std::min(codes.size(), static_cast<std::size_t>(capacity()));
    std::memcpy(buffer_.data(), codes.data(), k);
    buffer_[k] = 0;
}

}  // namespace qx::editor
