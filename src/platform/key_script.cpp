// Reading the key script: tokens separated by white space, "#" comments to the end of the
// line, quoted text typed character by character, key names, key:N, "shot NAME" and
// "wait N" / "wait Nm".
#include "platform/key_script.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/errors.h"
#include "platform/input_file.h"
#include "platform/key_codes.h"

namespace qx::platform {
namespace {

constexpr int kHighestKeyCode = 255;
constexpr std::int64_t kLongestWait = 1'000'000'000;  // seconds; keeps the clock arithmetic exact

[[noreturn]] void fail(int line, std::string_view token, const char* reason) {
    const std::string shown(token);
    throw FatalError(format_text("Key script line %d: cannot read \"%s\": %s.", line, shown.c_str(),
                                 reason));
}

std::optional<std::int64_t> whole_number(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool starts_with_no_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool equals_no_case(std::string_view text, std::string_view word) {
    return text.size() == word.size() && starts_with_no_case(text, word);
}

struct Token {
    std::string text;  // a word, or the characters of a quoted text with its escapes undone
    bool quoted = false;
    int line = 0;
};

// Splits the script into tokens, dropping comments.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    std::optional<Token> next() {
        skip_blanks_and_comments();
        if (at_ >= text_.size()) return std::nullopt;
        if (text_[at_] == '"') return quoted();
        Token token{{}, false, line_};
        while (at_ < text_.size() && !blank(text_[at_]) && text_[at_] != '#') {
            token.text += text_[at_++];
        }
        return token;
    }

private:
    static bool blank(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }

    void skip_blanks_and_comments() {
        while (at_ < text_.size()) {
            if (text_[at_] == '\n') {
                ++line_;
                ++at_;
            } else if (blank(text_[at_])) {
                ++at_;
            } else if (text_[at_] == '#') {
                while (at_ < text_.size() && text_[at_] != '\n') ++at_;
            } else {
                return;
            }
        }
    }

    // A quoted text ends on the line it starts on; \" and \\ stand for the quote and the
    // backslash, and any other escape is an error.
    Token quoted() {
        const std::size_t start = at_++;
        Token token{{}, true, line_};
        while (at_ < text_.size() && text_[at_] != '\n') {
            const char ch = text_[at_++];
            if (ch == '"') return token;
            if (ch == '\\') {
                if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\\')) {
                    token.text += text_[at_++];
                    continue;
                }
                fail(line_, text_.substr(start, at_ - start), "only \\\" and \\\\ are escapes");
            }
            token.text += ch;
        }
        fail(line_, text_.substr(start, at_ - start), "the text has no closing quote");
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

std::optional<int> key_number(std::string_view token) {
    if (!starts_with_no_case(token, "key:")) return std::nullopt;
    const auto number = whole_number(token.substr(4));
    if (!number || *number == 0 || *number < -kHighestKeyCode || *number > kHighestKeyCode) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// "90" is 90 seconds, "90m" 90 minutes.
std::optional<std::int64_t> wait_seconds(std::string_view token) {
    std::int64_t unit = 1;
    if (!token.empty() && (token.back() == 'm' || token.back() == 'M')) {
        unit = 60;
        token.remove_suffix(1);
    }
    if (token.empty() || !std::isdigit(static_cast<unsigned char>(token[0]))) return std::nullopt;
    const auto number = whole_number(token);
    if (!number || *number > kLongestWait) return std::nullopt;
    return *number * unit;
}

ScriptItem key_item(int code) { return ScriptItem{ScriptItem::Kind::key, code, {}, 0}; }

}  // namespace

std::vector<ScriptItem> parse_key_script(std::string_view text) {
    std::vector<ScriptItem> items;
    Tokenizer tokens(text);
    while (auto token = tokens.next()) {
        if (token->quoted) {
            // A NUL byte would read as "no key", so it types nothing.
            for (const char ch : token->text) {
                if (ch != 0) items.push_back(key_item(static_cast<unsigned char>(ch)));
            }
            continue;
        }
        const std::string& word = token->text;
        if (equals_no_case(word, "shot") || equals_no_case(word, "wait")) {
            const bool shot = equals_no_case(word, "shot");
            const auto argument = tokens.next();
            if (!argument || argument->quoted) {
                fail(token->line, word, shot ? "a screenshot name must follow" : "a time must follow");
            }
            if (shot) {
                items.push_back(ScriptItem{ScriptItem::Kind::shot, 0, argument->text, 0});
                continue;
            }
            const auto seconds = wait_seconds(argument->text);
            if (!seconds) fail(argument->line, argument->text, "not a time in seconds or minutes");
            items.push_back(ScriptItem{ScriptItem::Kind::wait, 0, {}, *seconds});
            continue;
        }
        if (starts_with_no_case(word, "key:")) {
            const auto code = key_number(word);
            if (!code) fail(token->line, word, "not a key code from -255 to 255 other than 0");
            items.push_back(key_item(*code));
            continue;
        }
        const auto code = key_for_name(word);
        if (!code) fail(token->line, word, "no such key");
        items.push_back(key_item(*code));
    }
    return items;
}

std::vector<ScriptItem> read_key_script(const std::string& path) {
    const std::optional<std::string> text = read_input_file(path, kMaxKeyScriptSize);
    if (!text) throw FatalError(format_text("The key script %s cannot be opened.", path.c_str()));
    return parse_key_script(*text);
}

}  // namespace qx::platform
