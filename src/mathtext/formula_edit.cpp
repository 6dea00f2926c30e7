// The substring routines of the formula texts: copy, insert, delete, removing spaces,
// replacing, and the pair matching of an opener or closer at a position.
#include <algorithm>

#include "mathtext/formula_routines.h"

namespace qx::mathtext {

namespace {

bool within(int index, std::size_t length) { return index >= 0 && static_cast<std::size_t>(index) <= length; }

}  // namespace

std::string copy_codes(std::string_view text, int index, int count) {
    if (!within(index, text.size()) || count <= 0) return {};
    return std::string(text.substr(static_cast<std::size_t>(index), static_cast<std::size_t>(count)));
}

bool insert_codes(std::string& target, std::string_view source, int index) {
    if (source.empty() || !within(index, target.size())) return false;
    target.insert(static_cast<std::size_t>(index), source);
    return true;
}

void delete_codes(std::string& text, int index, int count) {
    if (index < 0 || static_cast<std::size_t>(index) >= text.size() || count <= 0) return;
    text.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
}

void remove_spaces(std::string& text) { std::erase(text, ' '); }

// Continuing after each inserted replacement keeps a replacement that contains the text
// sought from being met again, so every occurrence of the original is replaced once.
void replace_all(std::string& target, std::string_view old_text, std::string_view new_text) {
    if (old_text.empty()) return;
    std::size_t position = 0;
    while ((position = target.find(old_text, position)) != std::string::npos) {
        target.replace(position, old_text.size(), new_text);
        position += new_text.size();
    }
}

int match_opener(std::string_view text, Code code, int pos) { return match_forward(text, pos, code); }

int match_closer(std::string_view text, Code code, int pos) { return match_backward(text, pos, code); }

}  // namespace qx::mathtext
