// A scanner just good enough to find the assignments of quoted text in an algorithm: words,
// quoted texts (with '' and #13 parts), the two assignment operators and single symbols.
#include "check/stored_literals.h"

#include <cctype>
#include <optional>

namespace qx::check {

namespace {

// A number comes out as a word, since digits are word characters. Brackets, "+" and ";" come out
// as symbols, one character to a token.
enum class TokenKind { word, text, assign, store, symbol };

// A token owns its characters, so the list outlives the scanner that made it; its line is the one
// it begins on.
struct Token {
    TokenKind kind;
    int line;
    std::string value;  // a word in lower case, a text's characters, or the symbol
};

class LiteralScanner {
public:
    // The source is viewed, not copied, so its characters must stay in place until tokens() has
    // returned.
    LiteralScanner(std::string_view source, int first_line) : source_(source), line_(first_line) {}

    std::vector<Token> tokens() {
        std::vector<Token> out;
        while (std::optional<Token> token = next()) out.push_back(std::move(*token));
        return out;
    }

private:
    // Past the end this gives '\0', which is no word character, digit or quote, so loops over
    // those stop there without a length test. The loops that wait for a closing mark do test the
    // length, as '\0' would never match it.
    char at(std::size_t i) const { return i < source_.size() ? source_[i] : '\0'; }
    // Line breaks are counted here alone, so code that may cross one has to step with advance() to
    // keep the tokens' lines right.
    void advance() {
        if (at(pos_) == '\n') ++line_;
        ++pos_;
    }
    static bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    // Comments do not nest: "{ a { b }" ends at its first "}". One left open runs to the end of
    // the source, and next() then finds no more tokens.
    void skip_blanks_and_comments() {
        for (;;) {
            const char c = at(pos_);
            if (c == '{' || c == '%') {
                const char close = c == '{' ? '}' : '%';
                advance();
                while (pos_ < source_.size() && at(pos_) != close) advance();
                if (pos_ < source_.size()) advance();
            } else if (pos_ < source_.size() && std::isspace(static_cast<unsigned char>(c))) {
                advance();
            } else {
                return;
            }
        }
    }

    // Quoted parts and #N codes that follow each other are one text.
    std::string scan_text() {
        // 'a'#13'b' gives one token of three characters, while 'a' 'b' with a blank between gives
        // two tokens, which right_side() does not take for a whole text.
        std::string text;
        while (at(pos_) == '\'' || at(pos_) == '#') {
            if (at(pos_) == '#') {
                advance();
                int code = 0;
                while (std::isdigit(static_cast<unsigned char>(at(pos_)))) {
                    code = code * 10 + (at(pos_) - '0');
                    advance();
                }
                // The low eight bits are kept, so #256 gives the same character as #0.
                text += static_cast<char>(code & 0xFF);
                continue;
            }
            advance();
            for (;;) {
                while (pos_ < source_.size() && at(pos_) != '\'') {
                    text += at(pos_);
                    advance();
                }
                if (pos_ >= source_.size()) return text;
                advance();
                // The closing quote is already passed here. Another one right behind it is a
                // doubled quote, so 'it''s' gives it's and the text goes on.
                if (at(pos_) != '\'') break;
                text += '\'';
                advance();
            }
        }
        return text;
    }

    std::optional<Token> next() {
        skip_blanks_and_comments();
        if (pos_ >= source_.size()) return std::nullopt;
        // Taken before the scan, because a quoted text may run over a line break and move line_
        // on.
        const int line = line_;
        const char c = at(pos_);
        if (c == '\'' || c == '#') return Token{TokenKind::text, line, scan_text()};
        if (word_char(c)) {
            std::string word;
            while (word_char(at(pos_))) {
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(at(pos_))));
                advance();
            }
            return Token{TokenKind::word, line, word};
        }
        // Without this test the first colon would come out as a symbol and the rest as ":=", and
        // stored_literals() would lose both the markup flag and the variable's name.
        if (source_.substr(pos_, 3) == "::=") {
            pos_ += 3;
            return Token{TokenKind::store, line, "::="};
        }
        if (source_.substr(pos_, 2) == ":=") {
            pos_ += 2;
            return Token{TokenKind::assign, line, ":="};
        }
        advance();
        return Token{TokenKind::symbol, line, std::string(1, c)};
    }

    std::string_view source_;
    std::size_t pos_ = 0;
    int line_;
};

// The words that end an assignment's right side besides ";".
bool ends_right_side(const Token& token) {
    if (token.kind == TokenKind::symbol) return token.value == ";";
    // A second assignment operator ends the right side too; a quoted text does not.
    if (token.kind != TokenKind::word) return token.kind != TokenKind::text;
    for (const char* word : {"end", "else", "until", "then", "do", "to", "downto", "of"})
        if (token.value == word) return true;
    return false;
}

// The right side from `first` on: its quoted texts, and whether it is nothing else.
StoredLiteral right_side(const std::vector<Token>& tokens, std::size_t first) {
    StoredLiteral literal;
    literal.whole = true;
    // Flips at each token: 'a' + 'b' stays whole, 'a' + x fails at x, and 'a' + with nothing
    // behind it is caught after the loop, where a text is still wanted.
    bool want_text = true;  // a text, then "+", then a text ...
    int depth = 0;
    for (std::size_t i = first; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // Inside parentheses ";" and the end words are passed over, so the arguments of a call are
        // read to its end.
        if (depth == 0 && ends_right_side(token)) break;
        if (token.kind == TokenKind::symbol && token.value == "(") ++depth;
        if (token.kind == TokenKind::symbol && token.value == ")") --depth;
        const bool is_text = token.kind == TokenKind::text;
        // Kept even when the right side is not whole: copy('abc', 1, 2) still yields abc here.
        if (is_text) literal.quoted.push_back(token.value);
        const bool is_plus = token.kind == TokenKind::symbol && token.value == "+";
        if (want_text ? !is_text : !is_plus) literal.whole = false;
        if (is_text && literal.whole) literal.text += token.value;
        want_text = !want_text;
    }
    if (want_text || literal.quoted.empty()) literal.whole = false;
    return literal;
}

}  // namespace

AlgorithmLiterals stored_literals(std::string_view algorithm, int first_line) {
    const std::vector<Token> tokens = LiteralScanner(algorithm, first_line).tokens();
    AlgorithmLiterals literals;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& op = tokens[i];
        // The word inside a comment or a quoted text does not count, as the scanner never makes a
        // word token of it.
        if (op.kind == TokenKind::word && op.value == "paramtype") literals.declares_parameters = true;
        if (op.kind != TokenKind::assign && op.kind != TokenKind::store) continue;
        StoredLiteral literal = right_side(tokens, i + 1);
        if (literal.quoted.empty()) continue;
        // For 'a' + x the join already holds "a" when x turns whole off, so the partial text is
        // dropped.
        if (!literal.whole) literal.text.clear();
        literal.line = op.line;
        literal.markup = op.kind == TokenKind::store;
        // In a[2] := 'x' the token before the operator is "]", so the name stays empty.
        if (i > 0 && tokens[i - 1].kind == TokenKind::word) literal.name = tokens[i - 1].value;
        literals.stored.push_back(std::move(literal));
    }
    return literals;
}

}  // namespace qx::check
