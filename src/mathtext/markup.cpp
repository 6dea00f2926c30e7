// The markup preprocessor's scan: one left-to-right pass per text, building a new output,
// with a nested pass for every group, structure argument and formula.
#include "mathtext/markup.h"

#include <algorithm>
#include <string>

#include "mathtext/codes.h"
#include "mathtext/formula_routines.h"
#include "mathtext/work_buffer.h"
#include "platform/errors.h"

namespace qx::mathtext {

namespace {

// Thrown when an output would pass the math-text limit; caught where the preprocessing began.
struct TextTooLong {};

constexpr std::size_t kQuotedSource = 70;

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string code_text(Code c) { return std::string(1, static_cast<char>(c)); }

class MarkupScanner {
public:
    MarkupScanner(int line, const MarkupSources& sources) : line_(line), sources_(sources) {}

    // One call of the preprocessor: the math text of `input`.
    std::string rewrite(std::string_view input) {
        std::string out;
        bool fraction = false;  // an \over was met: the whole output becomes a fraction
        std::size_t p = 0;
        while (p < input.size()) {
            p = step(input, p, out, fraction);
            check_length(out);
        }
        if (fraction) {
            // The blanks at the parts' outer edges go; \over has dropped those beside it.
            const std::size_t first = out.find_first_not_of(' ');
            out = first == std::string::npos ? std::string() : out.substr(first, out.find_last_not_of(' ') + 1 - first);
            out = code_text(MT_FRACTION) + code_text(MT_BOX_OPEN) + out + code_text(MT_BOX_CLOSE);
            check_length(out);
        }
        return out;
    }

    // Drops the blanks an author's spacing leaves next to the codes `is_edge` picks (and at the
    // text's ends), so that a matrix's columns line up.
    template <typename Edge>
    static std::string trim_around(const std::string& text, Edge is_edge) {
        std::string kept;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ') {
                const bool after_edge = kept.empty() || is_edge(kept.back());
                std::size_t next = i;
                while (next < text.size() && text[next] == ' ') ++next;
                const bool before_edge = next == text.size() || is_edge(text[next]);
                if (after_edge || before_edge) continue;
            }
            kept += text[i];
        }
        return kept;
    }

    // A matrix's cells end at its cell separators and row breaks.
    static std::string trim_cells(const std::string& cells) {
        return trim_around(cells, [](char c) { return c == char(MT_CELL_SEP) || c == char(MT_LINE_BREAK); });
    }

private:
    int line_;
    const MarkupSources& sources_;

    static void check_length(const std::string& text) {
        if (text.size() > max_text_codes) throw TextTooLong{};
    }

    [[noreturn]] void fail(const char* format) const { throw FatalError(format_text(format, line_)); }
    [[noreturn]] void fail(const char* format, std::string_view quoted) const {
        throw FatalError(format_text(format, line_, std::string(quoted).c_str()));
    }

    std::size_t group_end(std::string_view input, std::size_t open) const {
        return find_group_end(input, open, line_);
    }

    // The preprocessed contents of the group opening at `open`; `p` moves past its "}".
    std::string group(std::string_view input, std::size_t open, std::size_t& p) {
        const std::size_t close = group_end(input, open);
        p = close + 1;
        return rewrite(input.substr(open + 1, close - open - 1));
    }

    // Handles the code at p; returns where scanning resumes.
    std::size_t step(std::string_view input, std::size_t p, std::string& out, bool& fraction) {
        const char c = input[p];
        switch (c) {
            case ' ':
                if (out.empty() || out.back() != ' ') out += ' ';
                return p + 1;
            case '$':
                if (p + 1 < input.size() && input[p + 1] == '$') return display_formula(input, p, out);
                return inline_formula(input, p, out);
            case '&': out += static_cast<char>(MT_CELL_SEP); return p + 1;
            case '^': return script(input, p, out, MT_SUP, MT_SUB);
            case '_': return script(input, p, out, MT_SUB, MT_SUP);
            case '{': {
                std::size_t next = p;
                out += group(input, p, next);
                return next;
            }
            case '}': fail("Line %d: Unmatched }: %s", input.substr(p, kQuotedSource));
            case '\\': return escape(input, p, out, fraction);
            default: out += c; return p + 1;
        }
    }

    // "$$ ... $$": the plain formula notation, typeset without parameter letters.
    std::size_t display_formula(std::string_view input, std::size_t p, std::string& out) {
        const std::size_t close = input.find("$$", p + 2);
        if (close == std::string_view::npos) fail("Line %d: Unmatched $$: %s", input.substr(p, kQuotedSource));
        std::string inner = rewrite(input.substr(p + 2, close - p - 2));
        // "^" and "_" are already scripts here, so a division sign left in the text is \div:
        // the plain notation reads it as its own divide sign, not as an exponent.
        std::replace(inner.begin(), inner.end(), static_cast<char>(MT_DIVISION_SIGN), static_cast<char>(kPlainDivide));
        out += make_formula(inner);
        return close + 2;
    }

    // "$ ... $": a formula of the expression engine, printed back as it simplifies.
    std::size_t inline_formula(std::string_view input, std::size_t p, std::string& out) {
        const std::size_t close = input.find('$', p + 1);
        if (close == std::string_view::npos) fail("Line %d: Unmatched $: %s", input.substr(p, kQuotedSource));
        const std::string inner = rewrite(input.substr(p + 1, close - p - 1));
        if (!sources_.typeset) {
            out += inner;
        } else {
            const std::optional<std::string> printed = sources_.typeset(inner);
            if (!printed) fail("Line %d: Improper characters between $...$: %s", inner);
            out += *printed;
        }
        return close + 1;
    }

    // "^" and "_": a braced group or exactly the next code, between the opener and the closer.
    // A "^" or "_" that ends the text has nothing to raise or lower and writes nothing.
    std::size_t script(std::string_view input, std::size_t p, std::string& out, Code opener, Code closer) {
        const std::size_t q = p + 1;
        if (q >= input.size()) return q;
        out += static_cast<char>(opener);
        std::size_t next = q + 1;
        if (input[q] == '{') {
            out += group(input, q, next);
        } else {
            out += input[q];
        }
        out += static_cast<char>(closer);
        return next;
    }

    // A "^" or "_" part of \int or \vert at q (on the "^" or "_"): a group or one code, each
    // preprocessed; nothing when the text ends.
    std::optional<std::string> limit_part(std::string_view input, std::size_t& q) {
        ++q;
        if (q >= input.size()) return std::nullopt;
        if (input[q] == '{') return group(input, q, q);
        const std::string_view single = input.substr(q, 1);
        ++q;
        return rewrite(single);
    }

    // The braced argument of a structure escape after white space; `message` when none follows.
    std::string argument(std::string_view input, std::size_t& q, const char* message) {
        while (q < input.size() && is_white(input[q])) ++q;
        if (q >= input.size() || input[q] != '{') fail(message);
        return group(input, q, q);
    }

    std::size_t escape(std::string_view input, std::size_t p, std::string& out, bool& fraction) {
        std::size_t q = p + 1;
        if (q < input.size() && (input[q] == '{' || input[q] == '}' || input[q] == '$')) {
            ++q;
        } else {
            while (q < input.size() && is_ascii_letter(input[q])) ++q;
        }
        const std::string_view name = input.substr(p + 1, q - p - 1);
        const std::int16_t code = lookup_escape(name);
        if (code > 0) {
            out += static_cast<char>(code);
        } else if (code == 0) {
            q = parameter(input, p, q, out);
        } else {
            switch (code) {
                case kEscapeRed: colour(input, q, out, MT_RED, MT_RED); break;
                case kEscapeGreen: colour(input, q, out, MT_GREEN, MT_GREEN); break;
                case kEscapeBlue: colour(input, q, out, MT_BLUE, MT_BLUE); break;
                case kEscapeProtect: colour(input, q, out, MT_PROTECT_OPEN, MT_PROTECT_CLOSE); break;
                case kEscapeMatrix:
                    out += code_text(MT_MATRIX_OPEN) +
                           trim_cells(argument(input, q, "Line %d: Incorrect syntax: \\matrix{...} required.")) +
                           code_text(MT_MATRIX_CLOSE);
                    break;
                case kEscapeSqrt:
                    out += code_text(MT_RADICAL) + code_text(MT_RADICAND_OPEN) +
                           argument(input, q, "Line %d: Incorrect syntax: \\sqrt{...} required.") +
                           code_text(MT_RADICAND_CLOSE);
                    break;
                case kEscapeLim:
                    out += code_text(MT_LIMIT_OPEN) +
                           argument(input, q, "Line %d: Incorrect syntax: \\lim{...} required.") +
                           code_text(MT_LIMIT_CLOSE);
                    break;
                case kEscapeInt: integral(input, q, out); break;
                case kEscapeVert: evaluation_bar(input, q, out); break;
                case kEscapeOver:
                    // The numerator's last blanks and the denominator's first ones are the
                    // author's spacing round \over, not part of either.
                    while (!out.empty() && out.back() == ' ') out.pop_back();
                    out += code_text(MT_BOX_CLOSE) + "/" + code_text(MT_BOX_OPEN);
                    while (q < input.size() && input[q] == ' ') ++q;
                    fraction = true;
                    break;
                default: fail("Line %d: Unknown escape sequence: %s", input.substr(p, q - p));
            }
        }
        // One space directly after an escape written as a name belongs to it; after a group
        // argument, a parameter's decimals or a sign's limits the space is the author's own.
        const bool ended_at_name = !name.empty() && is_ascii_letter(name.back()) && q == p + 1 + name.size();
        if (ended_at_name && q < input.size() && input[q] == ' ') ++q;
        return q;
    }

    // "\x" (rounded) or "\x:d" (d decimals); q is just after the letter.
    std::size_t parameter(std::string_view input, std::size_t p, std::size_t q, std::string& out) {
        if (sources_.parameters == nullptr) fail("Line %d: No paramater variable defined: %s", input.substr(p, q - p));
        const double value = (*sources_.parameters)[static_cast<std::size_t>(input[p + 1] - 'a')];
        if (q + 1 < input.size() && input[q] == ':' && is_digit(input[q + 1])) {
            out += format_parameter(value, input[q + 1] - '0');
            return q + 2;
        }
        out += format_parameter(value);
        return q;
    }

    void colour(std::string_view input, std::size_t& q, std::string& out, Code opener, Code closer) {
        out += code_text(opener) + argument(input, q, "Line %d: Incorrect syntax: \\color{...} required.") +
               code_text(closer);
    }

    // \int with optional limits "^" and "_" in any order, then the integrand in braces.
    void integral(std::string_view input, std::size_t& q, std::string& out) {
        out += static_cast<char>(MT_INTEGRAL);
        std::string upper, lower, integrand;
        bool limits = false;
        for (;;) {
            while (q < input.size() && input[q] == ' ') ++q;
            if (q >= input.size()) fail("Line %d: Incorrect syntax: \\int{...} required.");
            const char c = input[q];
            if (c == '^' || c == '_') {
                std::optional<std::string> part = limit_part(input, q);
                if (!part) fail("Line %d: Incorrect syntax: \\int{...} required.");
                (c == '^' ? upper : lower) = std::move(*part);
                limits = true;
            } else if (c == '{') {
                integrand = group(input, q, q);
                break;
            } else {
                fail("Line %d: Incorrect syntax: \\int{...} required.");
            }
        }
        const std::string row_break = limits ? code_text(MT_LINE_BREAK) : std::string();
        out += code_text(MT_MATRIX_OPEN) + upper + row_break + integrand + row_break + lower +
               code_text(MT_MATRIX_CLOSE);
    }

    // \vert with its "^" and "_" parts, up to the first code that starts neither.
    void evaluation_bar(std::string_view input, std::size_t& q, std::string& out) {
        out += static_cast<char>(MT_EVAL_BAR);
        std::string upper, lower;
        for (;;) {
            while (q < input.size() && input[q] == ' ') ++q;
            if (q >= input.size() || (input[q] != '^' && input[q] != '_')) break;
            const char c = input[q];
            std::optional<std::string> part = limit_part(input, q);
            (c == '^' ? upper : lower) = part.value_or(std::string());
        }
        out += code_text(MT_MATRIX_OPEN) + upper + code_text(MT_LINE_BREAK) + code_text(MT_LINE_BREAK) + lower +
               code_text(MT_MATRIX_CLOSE);
    }
};

}  // namespace

std::size_t find_group_end(std::string_view text, std::size_t open, int line) {
    int depth = 0;
    for (std::size_t p = open; p < text.size(); ++p) {
        if (text[p] == '{') ++depth;
        if (text[p] == '}' && --depth == 0) return p;
    }
    throw FatalError(format_text("Line %d: Unmatched {: %s", line, std::string(text.substr(open, kQuotedSource)).c_str()));
}

MarkupOutcome preprocess_markup(std::string& text, int line, const MarkupSources& sources) {
    if (text.empty()) return MarkupOutcome::Done;
    return with_checked_allocation([&] {
        MarkupScanner scanner(line, sources);
        try {
            text = scanner.rewrite(text);
        } catch (const TextTooLong&) {
            return MarkupOutcome::TooLong;
        }
        return MarkupOutcome::Done;
    });
}

}  // namespace qx::mathtext
