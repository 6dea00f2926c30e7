// samelist: two lists of values compared as collections counted with repetition. A list is
// split into items at commas, semicolons and the words "or" and "and" that stand outside
// brackets and structures; an item loses a leading "x =" and one with ± becomes two items; the
// items of the two lists are then paired one to one, each pair alike as sameexpres judges.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/formula_text.h"
#include "mathtext/codes.h"

namespace qx::expr {

namespace {

using mathtext::match_forward;

constexpr std::size_t kListBuffer = mathtext::max_text_codes + 1;
// Longer lists never match: pairing them would cost too many comparisons.
constexpr std::size_t kMaxItems = 20;
constexpr std::array<Code, 9> kGroupOpeners = {
    '(', '[', '{', mathtext::MT_BOX_OPEN, mathtext::MT_RADICAND_OPEN, mathtext::MT_SUP, mathtext::MT_SUB,
    mathtext::MT_MATRIX_OPEN, mathtext::MT_BRACE_OPEN};

bool is_group_opener(Code c) {
    for (Code opener : kGroupOpeners)
        if (c == opener) return true;
    return false;
}

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A whole word of letters that joins two items.
bool is_joining_word(std::string_view word) {
    std::string lower;
    for (char c : word) lower += folded(c);
    return lower == "or" || lower == "and";
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(static_cast<Code>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && is_blank(static_cast<Code>(text.back()))) text.remove_suffix(1);
    return text;
}

// A list written as a set, {1, 3}, without its braces.
std::string_view without_set_braces(std::string_view text) {
    if (text.size() < 2 || text.front() != '{') return text;
    if (match_forward(text, 0) != static_cast<int>(text.size()) - 1) return text;
    return text.substr(1, text.size() - 2);
}

// The item texts between the separators that stand outside every group; a group is skipped
// whole, so 1/(2, 3) or a comma inside an exponent separates nothing.
std::vector<std::string_view> split_items(std::string_view text) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = static_cast<Code>(text[pos]);
        if (c == ',' || c == ';') {
            items.push_back(text.substr(start, pos - start));
            start = ++pos;
        } else if (is_letter(c)) {
            std::size_t end = pos;
            while (end < text.size() && is_letter(static_cast<Code>(text[end]))) ++end;
            if (is_joining_word(text.substr(pos, end - pos))) {
                items.push_back(text.substr(start, pos - start));
                start = end;
            }
            pos = end;
        } else {
            const int partner = is_group_opener(c) ? match_forward(text, static_cast<int>(pos)) : -1;
            pos = partner > 0 ? static_cast<std::size_t>(partner) + 1 : pos + 1;
        }
    }
    items.push_back(text.substr(start));
    return items;
}

// The item without a leading "x =": one letter, perhaps with a subscript (x₁ =), blanks, and
// the equals sign.
std::string_view without_unknown(std::string_view item) {
    if (item.empty() || !is_letter(static_cast<Code>(item[0]))) return item;
    std::size_t pos = 1;
    if (pos < item.size() && static_cast<Code>(item[pos]) == mathtext::MT_SUB) {
        const int close = match_forward(item, static_cast<int>(pos));
        if (close < 0) return item;
        pos = static_cast<std::size_t>(close) + 1;
    }
    while (pos < item.size() && is_blank(static_cast<Code>(item[pos]))) ++pos;
    if (pos >= item.size() || item[pos] != '=') return item;
    return trimmed(item.substr(pos + 1));
}

// The item with every ± read as `sign`: the signs of one item are read together, upper or lower.
std::string with_sign(std::string_view item, char sign) {
    std::string out(item);
    for (char& c : out)
        if (static_cast<Code>(c) == mathtext::MT_PLUS_MINUS) c = sign;
    return out;
}

// The values of a list as formula texts, or nothing when it has none or too many.
std::optional<std::vector<std::string>> list_items(std::string_view text) {
    const std::optional<std::string_view> view = equivalence::working_view(text, kListBuffer);
    if (!view) return std::nullopt;
    std::vector<std::string> items;
    for (std::string_view piece : split_items(without_set_braces(trimmed(*view)))) {
        // A separator at the end, or two in a row, leaves nothing to compare.
        if (trimmed(piece).empty()) continue;
        const std::string_view item = without_unknown(trimmed(piece));
        if (item.empty()) return std::nullopt;
        if (item.find(static_cast<char>(mathtext::MT_PLUS_MINUS)) == std::string_view::npos) {
            items.emplace_back(item);
        } else {
            items.push_back(with_sign(item, '+'));
            items.push_back(with_sign(item, '-'));
        }
        if (items.size() > kMaxItems) return std::nullopt;
    }
    if (items.empty()) return std::nullopt;
    return items;
}

// Pairs every item of the first list with its own item of the second (a maximum matching by
// augmenting paths over the table of which items are alike), so that no greedy choice of a
// partner can spoil a pairing that exists.
class ItemPairing {
public:
    explicit ItemPairing(std::vector<std::vector<bool>> alike)
        : alike_(std::move(alike)), partner_of_second_(alike_.size(), kNone) {}

    bool pairs_all() {
        for (std::size_t i = 0; i < alike_.size(); ++i) {
            std::vector<bool> visited(alike_.size(), false);
            if (!find_partner(i, visited)) return false;
        }
        return true;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    bool find_partner(std::size_t first, std::vector<bool>& visited) {
        for (std::size_t second = 0; second < alike_.size(); ++second) {
            if (!alike_[first][second] || visited[second]) continue;
            visited[second] = true;
            if (partner_of_second_[second] == kNone || find_partner(partner_of_second_[second], visited)) {
                partner_of_second_[second] = first;
                return true;
            }
        }
        return false;
    }

    std::vector<std::vector<bool>> alike_;
    std::vector<std::size_t> partner_of_second_;
};

}  // namespace

bool samelist(FormulaContext& context, RandomGenerator& random, std::string_view first,
              std::string_view second) {
    const std::optional<std::vector<std::string>> a = list_items(first);
    if (!a) return false;
    const std::optional<std::vector<std::string>> b = list_items(second);
    if (!b || a->size() != b->size()) return false;
    std::vector<std::vector<bool>> alike(a->size(), std::vector<bool>(b->size(), false));
    for (std::size_t i = 0; i < a->size(); ++i)
        for (std::size_t j = 0; j < b->size(); ++j) alike[i][j] = sameexpres(context, random, (*a)[i], (*b)[j]);
    return ItemPairing(std::move(alike)).pairs_all();
}

}  // namespace qx::expr
