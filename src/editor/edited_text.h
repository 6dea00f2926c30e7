// The text the formula editor works on: a zero-terminated math text held in a fixed buffer
// that belongs to someone else (the problem's `response` field or the calculator input),
// with the few operations editing needs and the code limit of every math text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "mathtext/codes.h"

namespace qx::editor {

using mathtext::Code;

class EditedText {
public:
    EditedText() = default;
    // The buffer must outlive the editing; a text with no terminator in it is cut at the
    // last byte of the buffer so that it always ends.
    explicit EditedText(std::span<std::uint8_t> buffer);

    bool attached() const { return !buffer_.empty(); }
    std::span<std::uint8_t> buffer() const { return buffer_; }
    // The number of codes before the terminating 0.
    int length() const;
    // Codes this text may hold: mathtext::max_text_codes, or less in a smaller buffer.
    int capacity() const;
    // Code i; 0 outside the text.
    Code at(int i) const;
    std::string_view view() const;

    // Whether `count` more codes still fit.
    bool has_room(int count) const { return length() + count <= capacity(); }
    // Inserts `codes` before position `pos`; false (and no change) when they do not fit.
    bool insert(int pos, std::string_view codes);
    void replace(int pos, Code code);
    // Removes up to `count` codes from `pos`; nothing outside the text.
    void erase(int pos, int count);
    // Replaces the whole text, cut to the capacity.
    void assign(std::string_view codes);

private:
    std::span<std::uint8_t> buffer_;
};

}  // namespace qx::editor
