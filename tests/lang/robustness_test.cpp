// Arbitrary token soup and arbitrary bytes end in a clean compile or a FatalError, never in
// anything else (run under the sanitizers, this also checks every guard of the stacks, pools
// and buffers).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "compile_helper.h"

namespace qx::lang {
namespace {

class Generator {
public:
    explicit Generator(uint32_t seed) : state_(seed) {}
    uint32_t next(uint32_t bound) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % bound;
    }

private:
    uint32_t state_;
};

const char* const kVocabulary[] = {
    "procedure", "p", ";", "var", "a", "s", ":", "integer", "string", "array", "[", "]", "of",
    "1", "..", "3", ",", "begin", "end", ":=", "::=", "if", "then", "else", "case", "while", "do",
    "repeat", "until", "for", "to", "(", ")", "+", "-", "*", "^", ".", "'x'", "''", "#65", "2.5",
    "$1f", "sqrt", "str", "separate", "pi", "v", "valuetype", "set", "char", "[", "not", "=", "in",
    "{c}", "\n", "\t", "\r\n", "%", "}", "!", "'", "#",
};

TEST(Robustness, RandomTextsFailCleanly) {
    Generator random(20240613);
    for (int round = 0; round < 3000; ++round) {
        std::string text = round % 2 ? "procedure p; var a: integer; s: string; v: valuetype; begin " : "";
        int length = 1 + static_cast<int>(random.next(60));
        for (int i = 0; i < length; ++i) {
            if (round % 5 == 4) {
                text += static_cast<char>(random.next(256));
                continue;
            }
            text += kVocabulary[random.next(std::size(kVocabulary))];
            text += ' ';
        }
        if (round % 3 == 0) text += " end;";
        EXPECT_NO_THROW(testing::compile(text)) << text;
    }
}

}  // namespace
}  // namespace qx::lang
