// The first stage of makeformula: a template in plain notation (signs, "*", brackets for
// groups, "[a]/[b]" for fractions, "{x}" for roots, bars, "^" for exponents) converted into
// math text, with each parameter letter replaced by its value and the signs before it merged.
#include <string>
#include <vector>

#include "mathtext/formula_routines.h"

namespace qx::mathtext {

namespace {

constexpr Code kBlankMark = 0x01;     // a radical sign without its radicand: a blank at the end
constexpr Code kBarOpenMark = 0x02;   // an absolute-value bar, opening
constexpr Code kBarCloseMark = 0x03;  // and closing

bool is_letter(Code c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(Code c) { return c >= '0' && c <= '9'; }

int value_slot(Code letter) { return letter >= 'a' ? letter - 'a' : letter - 'A'; }

bool raises_bar_depth(Code c) {
    return c == '(' || c == '[' || c == '{' || c == MT_SUP || c == MT_BOX_OPEN || c == MT_RADICAND_OPEN;
}
bool lowers_bar_depth(Code c) {
    return c == ')' || c == ']' || c == '}' || c == MT_SUB || c == MT_BOX_CLOSE || c == MT_RADICAND_CLOSE;
}

// The bar that closes the one at pos: the next "|" at nesting depth 0, or -1.
int closing_bar_of(std::string_view text, int pos) {
    int depth = 0;
    for (int i = pos + 1; i < static_cast<int>(text.size()); ++i) {
        const Code c = code_at(text, i);
        if (c == '|' && depth == 0) return i;
        if (raises_bar_depth(c)) ++depth;
        if (lowers_bar_depth(c)) --depth;
    }
    return -1;
}

std::string_view inside(std::string_view text, int open, int close) {
    return text.substr(static_cast<std::size_t>(open + 1), static_cast<std::size_t>(close - open - 1));
}

class PlainConverter {
public:
    PlainConverter(const ParameterLetters& letters, const ParameterValues& values, std::string& out)
        : letters_(letters), values_(values), out_(out) {}

    // Converts one (sub-)template on its own: its pending sign starts as none and "the first
    // two codes" are its own.
    void convert(std::string_view f) {
        Code last = 0;  // the pending sign ("+" or "-") or the last code seen
        std::vector<bool> closes_bar(f.size(), false);
        const int length = static_cast<int>(f.size());
        int pos = 0;
        while (pos < length) {
            const Code c = code_at(f, pos);
            if (closes_bar[static_cast<std::size_t>(pos)]) {
                out_ += static_cast<char>(kBarCloseMark);
                last = kBarCloseMark;
                ++pos;
                continue;
            }
            if (is_letter(c)) {
                letter(c, last, pos < 2);
                last = c;
                ++pos;
                continue;
            }
            switch (c) {
                case '+': last = '+'; ++pos; continue;
                case '-': last = last == '-' ? '+' : '-'; ++pos; continue;
                case ' ': ++pos; continue;
                case '*':
                case kPlainDivide:
                    write_sign(last);
                    out_ += c == '*' ? '*' : static_cast<char>(MT_DIVISION_SIGN);
                    last = '*';
                    ++pos;
                    continue;
                case '(': {
                    write_sign(last);
                    const int close = match_forward(f, pos, '(');
                    out_ += '(';
                    if (close < 0) {
                        // An unmatched "(" (the open end of "(0, 1]") is written as it stands.
                        last = '(';
                        ++pos;
                        continue;
                    }
                    convert(inside(f, pos, close));
                    out_ += ')';
                    last = ')';
                    pos = close + 1;
                    continue;
                }
                case '[':
                case '{': {
                    const int close = match_forward(f, pos, c);
                    write_sign(last);
                    if (close < 0 || (c == '[' && !is_fraction_part(f, close, last))) {
                        // Not a part of "[a]/[b]" nor a root: an ordinary bracket, as in the
                        // interval "[0, 2pi)" or "[1, 2]", kept with what follows it.
                        out_ += static_cast<char>(c);
                        last = c;
                        ++pos;
                        continue;
                    }
                    if (c == '[') {
                        if (last != '/') out_ += static_cast<char>(MT_FRACTION);
                        out_ += static_cast<char>(MT_BOX_OPEN);
                    } else {
                        out_ += static_cast<char>(MT_RADICAL);
                        out_ += static_cast<char>(MT_RADICAND_OPEN);
                    }
                    convert(inside(f, pos, close));
                    out_ += static_cast<char>(c == '[' ? MT_BOX_CLOSE : MT_RADICAND_CLOSE);
                    last = c == '[' ? ']' : '}';
                    pos = close + 1;
                    continue;
                }
                case '|': {
                    write_sign(last);
                    out_ += static_cast<char>(kBarOpenMark);
                    const int close = closing_bar_of(f, pos);
                    if (close > 0) closes_bar[static_cast<std::size_t>(close)] = true;
                    last = '|';
                    ++pos;
                    continue;
                }
                case '^': {
                    const int next = exponent(f, pos);
                    if (next < 0) return;  // "^(" without its ")"
                    last = '^';
                    pos = next;
                    continue;
                }
                case MT_RADICAL:
                    write_sign(last);
                    if (code_at(f, pos + 1) == MT_RADICAND_OPEN) {
                        out_ += static_cast<char>(MT_RADICAL);
                        out_ += static_cast<char>(MT_RADICAND_OPEN);
                        last = MT_RADICAND_OPEN;
                        pos += 2;
                    } else {
                        out_ += static_cast<char>(kBlankMark);
                        last = MT_RADICAL;
                        ++pos;
                    }
                    continue;
                default:
                    write_sign(last);
                    out_ += static_cast<char>(c);
                    last = c;
                    ++pos;
                    continue;
            }
        }
    }

private:
    // Whether the "[" whose "]" is at `close` is a fraction's numerator (followed by "/" and a
    // closed "[...]") or its denominator (after the numerator's "]/").
    bool is_fraction_part(std::string_view f, int close, Code last) const {
        if (code_at(f, close + 1) == '/' && code_at(f, close + 2) == '[' && match_forward(f, close + 2, '[') > 0)
            return true;
        return last == '/' && out_.size() >= 2 && static_cast<Code>(out_[out_.size() - 2]) == MT_BOX_CLOSE;
    }

    // The pending sign, written before whatever comes next; a "+" may be left out at the start.
    void write_sign(Code last, bool plus_allowed = true) {
        if (last == '-') out_ += '-';
        if (last == '+' && plus_allowed) out_ += '+';
    }

    // A parameter letter becomes its value, with the pending sign merged into it; any other
    // letter is written after the sign.
    void letter(Code c, Code last, bool among_first_two) {
        if (!letters_[c]) {
            write_sign(last, !among_first_two);
            out_ += static_cast<char>(c);
            return;
        }
        int v = values_[static_cast<std::size_t>(value_slot(c))];
        if (last == '-') v = -v;
        if (v >= 0 && (last == '+' || last == '-') && !among_first_two) out_ += '+';
        out_ += std::to_string(v);
    }

    // The exponent after the "^" at pos; returns the position after it, or -1 when a "^("
    // has no ")". An exponent that is a parameter of value 1 is left out.
    int exponent(std::string_view f, int pos) {
        const Code next = code_at(f, pos + 1);
        if (next == '(') {
            const int close = match_forward(f, pos + 1, '(');
            if (close < 0) return -1;
            out_ += static_cast<char>(MT_SUP);
            convert(inside(f, pos + 1, close));
            out_ += static_cast<char>(MT_SUB);
            return close + 1;
        }
        if (is_letter(next)) {
            std::string script(1, static_cast<char>(next));
            if (letters_[next]) {
                const int v = values_[static_cast<std::size_t>(value_slot(next))];
                if (v == 1) return pos + 2;
                script = std::to_string(v);
            }
            write_script(script);
            return pos + 2;
        }
        int end = pos + 1;
        while (is_digit(code_at(f, end))) ++end;
        if (end > pos + 1) write_script(std::string(inside(f, pos, end)));
        return end;  // without a script the "^" is dropped
    }

    void write_script(const std::string& script) {
        out_ += static_cast<char>(MT_SUP);
        out_ += script;
        out_ += static_cast<char>(MT_SUB);
    }

    const ParameterLetters& letters_;
    const ParameterValues& values_;
    std::string& out_;
};

}  // namespace

std::string convert_plain_formula(std::string_view formula, const ParameterLetters& letters,
                                  const ParameterValues& values) {
    std::string out;
    PlainConverter(letters, values, out).convert(formula);
    return out;
}

}  // namespace qx::mathtext
