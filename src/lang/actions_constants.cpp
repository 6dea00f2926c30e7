// Semantic actions of literals: integer, real and string constants in their pools, the members
// of set constructors, and the labels of CASE statements.
#include <cstring>
#include <string>

#include "lang/interpreter.h"
#include "lang/semantic_actions.h"
#include "platform/decimal_text.h"

namespace qx::lang {

namespace {

// Decodes a string literal: quotes dropped, a doubled quote inside a quoted part gives one
// quote, "#" and digits give the character with that code.
std::string decode_string(std::string_view literal) {
    std::string text;
    std::size_t i = 0;
    while (i < literal.size()) {
        if (literal[i] == '#') {
            int code = 0;
            for (++i; i < literal.size() && literal[i] >= '0' && literal[i] <= '9'; ++i)
                code = code * 10 + (literal[i] - '0');
            text += static_cast<char>(code);
            continue;
        }
        for (++i; i < literal.size(); ++i) {
            if (literal[i] != '\'') {
                text += literal[i];
            } else if (i + 1 < literal.size() && literal[i + 1] == '\'') {
                text += '\'';
                ++i;
            } else {
                ++i;
                break;
            }
        }
    }
    return text;
}

void push_pending_value(Interpreter& in, int16_t value) {
    CompilerWork& w = in.work;
    if (w.set_value_count < 2) w.set_values[w.set_value_count++] = value;
}

void write_flags(uint8_t* storage, const bool* flags, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) storage[2 * i] = flags[i] ? 1 : 0;
}

void mark_cases(Interpreter& in, int low, int high) {
    for (int label = low; label <= high; ++label) in.work.case_marks[label] = true;
}

}  // namespace

// Number -> "<integer>" | "<hexadecimal>"; PrintWidth, DecimalWidth -> "<integer>"
void action_integer_constant(Interpreter& in, int) {
    ConstantPools& p = in.pools;
    if (p.integer_count >= ConstantPools::kMaxIntegers) fail(in, CompileMessage::IntegerSpace);
    uint8_t* slot = p.integers.data() + 2 * p.integer_count++;
    uint16_t value = static_cast<uint16_t>(literal_value(previous_token(in)));
    slot[0] = static_cast<uint8_t>(value & 0xFF);
    slot[1] = static_cast<uint8_t>(value >> 8);
    Node* node = new_node(in, kNodeIntConst, kTypeInteger);
    node->value = slot;
    push_node(in, node);
}

// Number -> "<real number>"
void action_real_constant(Interpreter& in, int) {
    ConstantPools& p = in.pools;
    if (p.real_count >= ConstantPools::kMaxReals) fail(in, CompileMessage::RealSpace);
    std::string_view text = previous_token(in);
    double value = 0;
    platform::read_decimal(text.data(), text.data() + text.size(), value);
    uint8_t* slot = p.reals.data() + 8 * p.real_count++;
    std::memcpy(slot, &value, sizeof value);
    Node* node = new_node(in, kNodeRealConst, kTypeReal);
    node->value = slot;
    push_node(in, node);
}

// String -> "<text string>"
void action_string_constant(Interpreter& in, int) {
    ConstantPools& p = in.pools;
    std::string text = decode_string(previous_token(in));
    if (p.string_count >= ConstantPools::kMaxStrings ||
        p.string_bytes + text.size() + 1 > ConstantPools::kMaxStringBytes)
        fail(in, CompileMessage::StringSpace);
    uint8_t* start = p.strings.data() + p.string_bytes;
    std::memcpy(start, text.data(), text.size());
    start[text.size()] = 0;
    p.string_bytes += text.size() + 1;
    p.string_starts[p.string_count++] = start;
    bool one_char = text.size() == 1;
    Node* node = new_node(in, one_char ? kNodeCharConst : kNodeStringConst,
                          one_char ? kTypeChar : kTypeString);
    node->value = start;
    push_node(in, node);
}

// CharElement -> "<text string>" (1); IntElement, NegIntElement -> "<integer>" (2)
void action_set_element_value(Interpreter& in, int arg) {
    std::string_view literal = previous_token(in);
    in.work.set_values_are_integers = arg == 2;
    if (arg == 1) {
        std::string text = decode_string(literal);
        push_pending_value(in, text.empty() ? 0 : static_cast<unsigned char>(text[0]));
        return;
    }
    int32_t value = literal_magnitude(literal);
    if (value > 100) fail(in, CompileMessage::IntegerSetRange);
    push_pending_value(in, static_cast<int16_t>(value));
}

// IntElement -> "-" NegIntElement
void action_negate_set_element(Interpreter& in, int) {
    CompilerWork& w = in.work;
    if (w.set_value_count > 0) w.set_values[w.set_value_count - 1] = static_cast<int16_t>(-w.set_values[w.set_value_count - 1]);
}

// CharSetElement, IntSetElement -> a single element (1) or a range a ".." b (2). Which set the
// members go to follows the productions: char elements set char flags, integer elements
// integer flags; a char code is 0..255 and an integer -100..100 by construction.
void action_set_element(Interpreter& in, int arg) {
    CompilerWork& w = in.work;
    int low = w.set_values[0];
    int high = arg == 2 ? w.set_values[1] : low;
    bool integers = w.set_values_are_integers;
    for (int member = low; member <= high; ++member) {
        if (integers)
            w.int_set[member + 100] = true;
        else
            w.char_set[member] = true;
    }
    w.set_value_count = 0;
}

// Builds the constructor node of a char set (kind 8) or an integer set (kind 9).
Node* build_set_constructor(Interpreter& in, int16_t kind) {
    CompilerWork& w = in.work;
    bool chars = kind == kNodeCharSet;
    Node* node = new_node(in, kind, chars ? kTypeCharSet : kTypeIntSet);
    node->value = result_storage(in, node->type);
    if (chars)
        write_flags(node->value, w.char_set.data(), w.char_set.size());
    else
        write_flags(node->value, w.int_set.data(), w.int_set.size());
    w.char_set.fill(false);
    w.int_set.fill(false);
    return node;
}

// Constant (1), LoConstant (2), HiConstant (3) -> "<integer>"
void action_case_constant(Interpreter& in, int arg) {
    int32_t value = literal_magnitude(previous_token(in));
    if (value > 255) fail(in, CompileMessage::CaseElementRange);
    int16_t label = static_cast<int16_t>(value);
    (arg == 1 ? in.work.case_single : arg == 2 ? in.work.case_low : in.work.case_high) = label;
}

// CaseListElement -> Constant (1) | LoConstant ".." HiConstant (2)
void action_case_label(Interpreter& in, int arg) {
    if (arg == 1)
        mark_cases(in, in.work.case_single, in.work.case_single);
    else
        mark_cases(in, in.work.case_low, in.work.case_high);
}

// CaseElement -> CaseList ":" Stmt
void action_case_element(Interpreter& in, int) {
    Node* statement = pop_node(in);
    CompilerWork& w = in.work;
    for (std::size_t label = 0; label < w.case_marks.size(); ++label) {
        if (!w.case_marks[label]) continue;
        w.case_table[label] = statement;
        w.case_marks[label] = false;
    }
}

}  // namespace qx::lang
