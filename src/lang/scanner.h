// The scanner of the algorithm language: turns the source buffer into tokens, working in place
// (identifiers are folded to lower case), counting lines for the error listings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lang/char_classes.h"

namespace qx::lang {

class Interpreter;

struct ScannerState {
    std::span<char> buffer;  // the source, ending in the end-of-text byte
    std::size_t position = 0;
    std::size_t token_start = 0;
    std::size_t token_end = 0;
    int16_t token = 0;
    uint16_t line = 1;
    std::size_t line_start = 0;
    std::size_t previous_start = 0;  // bounds of the last token the parser shifted
    std::size_t previous_end = 0;
    bool case_seen = false;
    // Set while the parser runs the semantic actions of what it reduced: the construct they
    // check ended with the previous token, which may stand lines before the current one.
    bool in_actions = false;

    std::string_view token_text() const {
        return std::string_view(buffer.data() + token_start, token_end - token_start);
    }
    std::string_view previous_text() const {
        return std::string_view(buffer.data() + previous_start, previous_end - previous_start);
    }
};

// Points the scanner at `buffer`, whose last byte must be the end-of-text byte, and fills the
// keyword table.
void start_scanning(Interpreter& interpreter, std::span<char> buffer);

// Scans one token with no lookup: the raw code (a negative code for a lexical error).
int16_t scan_token(ScannerState& scanner, const CharClassTable& classes);

// Scans the next token, reports a lexical error, and turns words and symbols into their
// terminal numbers; the result is left in the scanner's token.
void next_token(Interpreter& interpreter);

}  // namespace qx::lang
