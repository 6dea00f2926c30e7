// Builds the 256-entry character-class table the scanner dispatches on.
#include "lang/char_classes.h"

#include <string_view>

namespace qx::lang {

namespace {

void assign(CharClassTable& table, std::string_view members, CharClass cls) {
    for (char c : members) table[static_cast<unsigned char>(c)] = cls;
}

}  // namespace

void init_character_classes(CharClassTable& table) {
    table.fill(kClassOther);
    assign(table, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_", kClassLetter);
    assign(table, "0123456789", kClassDigit);
    assign(table, "+-*/^<=>:.", kClassOperator);
    assign(table, "([{}]);,%", kClassPunctuator);
    assign(table, " \t\r", kClassBlank);
    assign(table, "'#", kClassString);
    assign(table, "\n", kClassNewline);
    assign(table, "$", kClassHexMark);
    table[static_cast<unsigned char>(kEndOfText)] = kClassEndOfText;
}

}  // namespace qx::lang
