// The scanner: one branch per character class, then the lookup of words and symbols in the
// keyword table. Lexical errors are fatal and reported with the source listing.
#include "lang/scanner.h"

#include "lang/error_report.h"
#include "lang/interpreter.h"
#include "lang/terminals.h"

namespace qx::lang {

namespace {

struct Cursor {
    ScannerState& s;
    const CharClassTable& classes;

    char at(std::size_t i) const { return s.buffer[i]; }
    char here() const { return s.buffer[s.position]; }
    uint8_t class_of(std::size_t i) const { return classes[static_cast<unsigned char>(s.buffer[i])]; }
    uint8_t class_here() const { return class_of(s.position); }
    bool digit_at(std::size_t i) const { return class_of(i) == kClassDigit; }
    void skip_digits() {
        while (digit_at(s.position)) ++s.position;
    }
    void new_line() {
        ++s.line;
        ++s.position;
        s.line_start = s.position;
    }
};

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A comment from "{" to "}" or from "%" to "%"; the line feeds inside still count lines.
// Returns false when the end of text comes first.
bool skip_comment(Cursor& c, char close) {
    ++c.s.position;
    while (c.here() != close) {
        if (c.class_here() == kClassEndOfText) return false;
        if (c.class_here() == kClassNewline)
            c.new_line();
        else
            ++c.s.position;
    }
    ++c.s.position;
    return true;
}

// The fraction and exponent of a real number; the scan position is at its ".".
int16_t scan_fraction(Cursor& c) {
    ++c.s.position;
    c.skip_digits();
    if (c.here() == 'E' || c.here() == 'e') {
        ++c.s.position;
        if (c.here() == '+' || c.here() == '-') ++c.s.position;
        if (!c.digit_at(c.s.position)) return kLexBadExponent;
        c.skip_digits();
    }
    return kTokReal;
}

int16_t scan_word(Cursor& c) {
    while (c.class_here() <= kClassDigit) {
        if (c.here() != '_') c.s.buffer[c.s.position] = static_cast<char>(c.here() | 0x20);
        ++c.s.position;
    }
    return kTokIdentifier;
}

int16_t scan_number(Cursor& c) {
    c.skip_digits();
    if (c.here() == '.' && c.digit_at(c.s.position + 1)) return scan_fraction(c);
    return kTokInteger;
}

int16_t scan_operator(Cursor& c) {
    char first = c.here();
    if (first == '.' && c.digit_at(c.s.position + 1)) return scan_fraction(c);
    char second = c.at(c.s.position + 1);
    std::size_t length = 1;
    if ((first == '.' && second == '.') || (first == '<' && (second == '=' || second == '>')) ||
        (first == '>' && second == '=') || (first == ':' && second == '=')) {
        length = 2;
    } else if (first == ':' && second == ':' && c.at(c.s.position + 2) == '=') {
        length = 3;
    }
    c.s.position += length;
    return kTokOperator;
}

int16_t scan_hexadecimal(Cursor& c) {
    ++c.s.position;
    while (is_hex_digit(c.here())) ++c.s.position;
    if (c.here() >= 'g' && c.here() <= 'z') return kLexBadHex;
    return kTokHexadecimal;
}

// Quoted parts ('it''s') and character codes (#13), as many as follow each other.
int16_t scan_string(Cursor& c) {
    while (c.class_here() == kClassString) {
        if (c.here() == '#') {
            ++c.s.position;
            int code = 0;
            while (c.digit_at(c.s.position)) {
                if (code <= 255) code = code * 10 + (c.here() - '0');
                ++c.s.position;
            }
            if (code > 255) return kLexBadString;
            continue;
        }
        ++c.s.position;  // the opening quote
        for (;;) {
            while (c.class_here() < kClassString || c.here() == '#') ++c.s.position;
            if (c.here() != '\'') return kLexBadString;
            ++c.s.position;
            if (c.here() != '\'') break;
            ++c.s.position;  // a doubled quote stands for one quote; the part goes on
        }
    }
    return kTokString;
}

int16_t scan_other(Cursor& c) {
    while (c.class_here() == kClassOther) ++c.s.position;
    return kTokError;
}

}  // namespace

int16_t scan_token(ScannerState& s, const CharClassTable& classes) {
    Cursor c{s, classes};
    for (;;) {
        s.token_start = s.position;
        int16_t code;
        switch (c.class_here()) {
            case kClassBlank:
                while (c.class_here() == kClassBlank) ++s.position;
                continue;
            case kClassNewline:
                c.new_line();
                continue;
            case kClassPunctuator:
                if (c.here() == '{' || c.here() == '%') {
                    if (!skip_comment(c, c.here() == '{' ? '}' : '%')) {
                        code = kLexOpenComment;
                        break;
                    }
                    continue;
                }
                ++s.position;
                code = kTokPunctuator;
                break;
            case kClassLetter: code = scan_word(c); break;
            case kClassDigit: code = scan_number(c); break;
            case kClassOperator: code = scan_operator(c); break;
            case kClassHexMark: code = scan_hexadecimal(c); break;
            case kClassString: code = scan_string(c); break;
            case kClassEndOfText: code = kTokEof; break;
            default: code = scan_other(c); break;
        }
        s.token_end = s.position;
        return code;
    }
}

void start_scanning(Interpreter& in, std::span<char> buffer) {
    ScannerState& s = in.scanner;
    s = ScannerState{};
    s.buffer = buffer;
    s.line = in.first_line;
    in.keywords.fill();
}

void next_token(Interpreter& in) {
    ScannerState& s = in.scanner;
    int16_t code = scan_token(s, in.classes);
    if (code < kTokIdentifier) report_lexical_error(in);
    if (code == kTokIdentifier) {
        int16_t terminal = in.keywords.find(s.token_text());
        if (terminal == kTokCase) {
            if (s.case_seen) report_compile_error(in, CompileMessage::NestedCase);
            s.case_seen = true;
        }
        if (terminal >= 0) code = terminal;
    } else if (code == kTokOperator || code == kTokPunctuator) {
        // The whole text, then shorter and shorter prefixes of it.
        std::string_view text = s.token_text();
        for (std::size_t length = text.size(); length >= 1; --length) {
            int16_t terminal = in.keywords.find(text.substr(0, length));
            if (terminal >= 0) {
                code = terminal;
                break;
            }
        }
    }
    s.token = code;
}

}  // namespace qx::lang
