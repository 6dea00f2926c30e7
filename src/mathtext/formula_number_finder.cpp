// The number finder behind getvalue and present: the first numeric expression of a text, read
// as an expression text for the expression engine, and the text with that expression
// replaced by its value.
#include <algorithm>
#include <array>
#include <cctype>

#include "mathtext/formula_routines.h"

namespace qx::mathtext {

namespace {

constexpr std::string_view kExpressionCodes =
    "0123456789()*+-/[\\]^_`{|}~\x40\x1E\x1F\xDB\xDD\xFB\xFD";

// The names taken whole; "arc" counts only with the trigonometric name after it.
constexpr std::array<std::string_view, 9> kFunctionNames = {"cos", "cot", "csc", "log", "ln",
                                                            "sin", "sec", "tan", "exp"};
constexpr std::array<std::string_view, 6> kArcTargets = {"sin", "cos", "tan", "cot", "sec", "csc"};

bool is_letter(Code c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(Code c) { return c >= '0' && c <= '9'; }
bool is_skipped(Code c) { return c == ' ' || c == '\n'; }

bool is_expression_code(Code c) {
    return c != 0 && kExpressionCodes.find(static_cast<char>(c)) != std::string_view::npos;
}

bool name_at(std::string_view text, int pos, std::string_view name) {
    if (pos < 0 || static_cast<std::size_t>(pos) + name.size() > text.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(pos) + i]);
        // exp needs a lower-case e: a capital E is a letter of its own.
        const bool exact_first = name == "exp" && i == 0;
        if ((exact_first ? c : std::tolower(c)) != name[i]) return false;
    }
    return true;
}

// The length of the function name at pos, or 0. A name must stand as a word of its own: in
// "cost" or "basin" the letters are text, not a function, which would otherwise start a
// number that the next letter ends without a value.
int function_name_length(std::string_view text, int pos) {
    if (is_letter(code_at(text, pos - 1))) return 0;
    int length = 0;
    if (name_at(text, pos, "arc")) {
        for (std::string_view target : kArcTargets)
            if (name_at(text, pos + 3, target)) length = 6;
    } else {
        for (std::string_view name : kFunctionNames)
            if (name_at(text, pos, name)) length = static_cast<int>(name.size());
    }
    if (length == 0 || is_letter(code_at(text, pos + length))) return 0;
    return length;
}

// The contents of the box 0xDB ... 0xDD starting at pos, or nothing when it is not one.
std::optional<std::string_view> box_at(std::string_view text, int pos) {
    if (code_at(text, pos) != MT_BOX_OPEN) return std::nullopt;
    const int close = match_forward(text, pos, MT_BOX_OPEN);
    if (close < 0) return std::nullopt;
    return text.substr(static_cast<std::size_t>(pos + 1), static_cast<std::size_t>(close - pos - 1));
}

bool plain_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return is_digit(static_cast<Code>(c)); });
}

class NumberScan {
public:
    NumberScan(std::string_view text, const NumberEvaluator& evaluate) : text_(text), evaluate_(evaluate) {}

    FoundNumber run(int from) {
        const int length = static_cast<int>(text_.size());
        int pos = std::clamp(from, 0, length);
        end_ = length;
        while (pos < length && !finished_) pos = step(pos);
        FoundNumber found;
        if (!started_) {
            found.start = found.end = end_;
            return found;
        }
        while (end_ > start_ && is_skipped(code_at(text_, end_ - 1))) --end_;
        found.start = start_;
        found.end = end_;
        if (std::optional<double> value = evaluate_(expression_)) found.value = *value;
        else found.start = found.end;
        return found;
    }

private:
    // Reads the code at pos by the finder's rules; returns the next position.
    int step(int pos) {
        const Code c = code_at(text_, pos);
        if (is_skipped(c)) return pos + 1;
        if (is_expression_code(c)) return take(pos, 1);
        if (c == '.') return is_digit(code_at(text_, pos + 1)) ? take(pos, 1) : stop(pos);
        if (c == ',') return thousands_comma(pos) ? pos + 1 : stop(pos);
        if (c == MT_FRACTION) return fraction(pos);
        if (is_letter(c)) {
            if (int name = function_name_length(text_, pos)) return take(pos, name);
            if (c == 'e' && !is_letter(code_at(text_, pos - 1)) && !is_letter(code_at(text_, pos + 1)))
                return take(pos, 1);
        }
        return stop(pos);
    }

    // The codes pos .. pos + count - 1 belong to the number, which starts here if it has not.
    int take(int pos, int count) {
        if (!started_) {
            started_ = true;
            start_ = pos;
        }
        expression_.append(text_.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(count)));
        return pos + count;
    }

    // A code that is not part of a number ends one that has started and is passed over before.
    int stop(int pos) {
        if (!started_) return pos + 1;
        finished_ = true;
        end_ = pos;
        return pos;
    }

    // A digit before the comma and three after it, as the expression parser reads a numeral:
    // 1,000 and 12,3456 lose their commas.
    bool thousands_comma(int pos) const {
        return is_digit(code_at(text_, pos - 1)) && is_digit(code_at(text_, pos + 1)) &&
               is_digit(code_at(text_, pos + 2)) && is_digit(code_at(text_, pos + 3));
    }

    // A fraction continues the number only when its numerator has a value of its own; a whole
    // number directly before a fraction of plain digits reads as a mixed number.
    int fraction(int pos) {
        const std::optional<std::string_view> numerator = box_at(text_, pos + 1);
        const int numerator_close = numerator ? match_forward(text_, pos + 1, MT_BOX_OPEN) : -1;
        const bool slash = numerator && code_at(text_, numerator_close + 1) == '/';
        const std::optional<std::string_view> denominator =
            slash ? box_at(text_, numerator_close + 2) : std::nullopt;
        if (!numerator || !evaluate_(*numerator).has_value()) {
            if (started_) return stop(pos);
            // Before a number has started, the whole fraction is passed over, so that its
            // denominator does not start one.
            if (!denominator) return pos + 1;
            return match_forward(text_, numerator_close + 2, MT_BOX_OPEN) + 1;
        }
        if (started_ && is_digit(code_at(text_, pos - 1)) && plain_digits(*numerator) && denominator &&
            plain_digits(*denominator))
            expression_ += '+';
        return take(pos, 1);
    }

    std::string_view text_;
    const NumberEvaluator& evaluate_;
    std::string expression_;
    bool started_ = false;
    bool finished_ = false;
    int start_ = 0;
    int end_ = 0;
};

}  // namespace

FoundNumber find_number(std::string_view text, int from, const NumberEvaluator& evaluate) {
    return NumberScan(text, evaluate).run(from);
}

std::string present_number(std::string_view text, const NumberEvaluator& evaluate) {
    const FoundNumber found = find_number(text, 0, evaluate);
    if (found.end == found.start) return std::string(text);
    std::string result(text.substr(0, static_cast<std::size_t>(found.start)));
    result += format_significant(found.value, 4);
    result.append(text.substr(static_cast<std::size_t>(found.end)));
    return result;
}

}  // namespace qx::mathtext
