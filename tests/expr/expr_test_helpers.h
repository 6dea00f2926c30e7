// Helpers for the expression-engine tests: math-text codes spelled as string pieces, and a
// plain bracketed rendering of a tree that shows its exact shape.
#pragma once

#include <cstdio>
#include <string>

#include "expr/expr.h"

// Math-text pieces, concatenated with ordinary string literals: "2x" SUP "2" SUB.
#define SUP "\x1E"
#define SUB "\x1F"
#define DEG "\x1E`\x1F"
#define FRAC(num, den) "\x1D\xDB" num "\xDD/\xDB" den "\xDD"
#define ROOT(x) "\x40\xFB" x "\xFD"
#define INTEGRAL(upper, integrand, lower) "\xBA\x81" upper "\r" integrand "\r" lower "\x82"
#define FACT "\xFF"
#define INF "\\"
#define CDOT "_"

namespace qx::expr::testing {

// sum, product, quotient and power as (a + b), (a * b), (a / b), (a ^ b); functions by name;
// numerals with up to ten significant digits; pi as "pi" and Euler's number as "euler".
inline std::string tree_text(const ExprNode* node) {
    if (!node) return "<none>";
    auto binary = [&](const char* op) {
        return "(" + tree_text(node->left.get()) + " " + op + " " + tree_text(node->right.get()) +
               ")";
    };
    auto unary = [&](const char* name) {
        return std::string(name) + "(" + tree_text(node->left.get()) + ")";
    };
    char number[32];
    switch (node->kind) {
        case NodeKind::numeral:
            std::snprintf(number, sizeof number, "%.10g", node->value);
            return number;
        case NodeKind::named_value:
            if (node->variable >= 0) return std::string(1, static_cast<char>('a' + node->variable));
            return node->value > 3 ? "pi" : "euler";
        case NodeKind::sum: return binary("+");
        case NodeKind::difference: return binary("-");
        case NodeKind::product: return binary("*");
        case NodeKind::quotient: return binary("/");
        case NodeKind::power: return binary("^");
        case NodeKind::factorial: return unary("fact");
        case NodeKind::absolute_value: return unary("abs");
        case NodeKind::square_root: return unary("sqrt");
        case NodeKind::ln: return unary("ln");
        case NodeKind::log: return unary("log");
        case NodeKind::exp: return unary("exp");
        case NodeKind::sin: return unary("sin");
        case NodeKind::cos: return unary("cos");
        case NodeKind::tan: return unary("tan");
        case NodeKind::cot: return unary("cot");
        case NodeKind::sec: return unary("sec");
        case NodeKind::csc: return unary("csc");
        case NodeKind::arcsin: return unary("arcsin");
        case NodeKind::arccos: return unary("arccos");
        case NodeKind::arctan: return unary("arctan");
        case NodeKind::arccot: return unary("arccot");
        case NodeKind::arcsec: return unary("arcsec");
        case NodeKind::arccsc: return unary("arccsc");
        case NodeKind::integral: {
            const ExprNode* limits = node->right.get();
            return "int(" + tree_text(node->left.get()) + " d" +
                   std::string(1, static_cast<char>('a' + static_cast<int>(limits->value))) + ", " +
                   tree_text(limits->left.get()) + ", " + tree_text(limits->right.get()) + ")";
        }
        case NodeKind::limits: return "limits";
    }
    return "?";
}

// A math text with its control codes shown as <1E>, for test failure messages.
inline std::string visible(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "<%02X>", c);
            out += code;
        }
    }
    return out;
}

}  // namespace qx::expr::testing
