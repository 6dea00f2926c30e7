// The text built-ins the interpreter computes itself: st, nl, toupper, val, separate,
// answeronly and the three forms of str.
#include <cstdio>
#include <cstring>

#include "lang/builtin_groups.h"
#include "lang/error_report.h"
#include "lang/executor.h"
#include "lang/interpreter.h"
#include "lang/values.h"
#include "mathtext/codes.h"
#include "platform/decimal_text.h"

namespace qx::lang {

namespace {

constexpr uint8_t kLineBreak = 13;       // a line break in math text
constexpr uint8_t kProtectOpen = 0x85;   // start of a protected region of a response
constexpr uint8_t kProtectClose = 0x86;  // end of a protected region

void builtin_st(Interpreter& in, Node& call) {
    char digits[8];
    int length = std::snprintf(digits, sizeof digits, "%i", integer_of(*call.left));
    store_string(in, call, std::string_view(digits, static_cast<std::size_t>(length)));
}

void builtin_nl(Interpreter& in, Node& call) {
    const char line_break = static_cast<char>(kLineBreak);
    store_string(in, call, std::string_view(&line_break, 1));
}

// toupper changes its string variable in place; codes outside a..z stay.
void builtin_toupper(Interpreter&, Node& call) {
    Node& target = *call.left;
    std::size_t length = text_of(target).size();
    for (std::size_t i = 0; i < length; ++i)
        if (target.value[i] >= 'a' && target.value[i] <= 'z') target.value[i] = static_cast<uint8_t>(target.value[i] - 32);
}

bool blank(char c) { return c == ' ' || c == '\t'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks, an optional sign and the digits up to the first non-digit; 0 when there are
// none. The value is kept to 16 bits.
int16_t integer_from_text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    uint16_t value = 0;
    for (; i < text.size() && digit(text[i]); ++i)
        value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(text[i] - '0'));
    return static_cast<int16_t>(negative ? static_cast<uint16_t>(0u - value) : value);
}

// Leading blanks, then the longest decimal real at the start of the text (sign, digits, point,
// digits, exponent); 0 when there is none.
double real_from_text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t start = i;
    while (i < text.size() && digit(text[i])) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && digit(text[i])) ++i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) ++exponent;
        if (exponent < text.size() && digit(text[exponent])) {
            i = exponent;
            while (i < text.size() && digit(text[i])) ++i;
        }
    }
    double value = 0;
    platform::read_decimal(text.data() + start, text.data() + i, value);
    return negative ? -value : value;
}

// val (s, v, code): v := the number at the start of s, by v's type; code := 1 when v is 0
// (no number, or the number 0), else 0.
void builtin_val(Interpreter&, Node& call) {
    CallArguments arguments = arguments_of(call);
    std::string_view text = text_of(arguments[0]);
    Node& number = arguments[1];
    bool zero;
    if (number.type == kTypeInteger) {
        int16_t value = integer_from_text(text);
        store_integer(number.value, value);
        zero = value == 0;
    } else {
        double value = real_from_text(text);
        store_real(number.value, value);
        zero = value == 0;
    }
    store_integer(arguments[2].value, zero ? 1 : 0);
}

// The argument at `index` of a call with `count` arguments (separate takes any number).
Node& argument_at(Node& call, int index, int count) {
    Node* list = call.left;
    for (int i = count - 1; i > index; --i) list = list->left;
    return list->kind == kNodePair ? *list->right : *list;
}

int argument_count(const Node& call) {
    int count = 1;
    for (const Node* list = call.left; list->kind == kNodePair; list = list->left) ++count;
    return count;
}

// The first position at or after `from` holding `code`, or npos.
std::size_t find_code(std::string_view text, std::size_t from, uint8_t code) {
    return from > text.size() ? std::string_view::npos : text.find(static_cast<char>(code), from);
}

// The text after position p: up to q when q lies after p, else to the end.
std::string_view after(std::string_view text, std::size_t p, std::size_t q) {
    if (p + 1 >= text.size()) return {};
    return q > p ? text.substr(p + 1, q - (p + 1)) : text.substr(p + 1);
}

// separate (src, out1, ..., outN): the entries a student typed between the protected regions
// of a response, one per output, the last taking the rest of the text.
void builtin_separate(Interpreter& in, Node& call) {
    const int count = argument_count(call);
    if (count < 2) return;
    // The source is copied first: an output may be the source itself.
    std::string_view original = text_of(argument_at(call, 0, count));
    std::size_t length = std::min(original.size(), in.run.scratch.size());
    std::memmove(in.run.scratch.data(), original.data(), length);
    std::string_view source(in.run.scratch.data(), length);

    std::size_t p = find_code(source, 0, kProtectClose);
    if (p == std::string_view::npos) p = 0;
    for (int output = 1; output < count - 1; ++output) {
        std::size_t q = find_code(source, p + 1, kProtectOpen);
        if (q == std::string_view::npos) q = p;
        while (q > 0 && static_cast<uint8_t>(source[q - 1]) == kLineBreak) --q;
        assign_text(in, argument_at(call, output, count).value, after(source, p, q), call.line);
        std::size_t next = find_code(source, q, kProtectClose);
        p = next == std::string_view::npos ? q : next;
    }
    assign_text(in, argument_at(call, count - 1, count).value, after(source, p, p), call.line);
}

// answeronly (s): the answer a student typed, without the protected prompt before it. The
// editor keeps a protected prompt ("x =") at the start of the response; evaluate and the text
// built-ins would read it as part of the answer. Blanks around the prompt go with it; a text
// without a protected region at its start is given back as it is.
void builtin_answeronly(Interpreter& in, Node& call) {
    std::string_view text = text_of(*call.left);
    std::size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    if (start < text.size() && static_cast<uint8_t>(text[start]) == kProtectOpen) {
        const std::size_t close = find_code(text, start, kProtectClose);
        start = close == std::string_view::npos ? text.size() : close + 1;
        while (start < text.size() && blank(text[start])) ++start;
    } else {
        start = 0;
    }
    store_string(in, call, text.substr(start));
}

// str: the value formatted into the destination text. A negative width pads on the right and
// a negative decimal width counts as none (six decimals), as printf takes them; a result over
// mathtext::max_text_codes characters is "String too long in line %d.".
template <typename... Values>
void format_into(Interpreter& in, Node& call, const char* format, Values... values) {
    int length = std::snprintf(nullptr, 0, format, values...);
    if (length < 0) return;
    if (static_cast<std::size_t>(length) > mathtext::max_text_codes) report_run_error(in, RunMessage::StringTooLong, call.line);
    std::snprintf(in.run.scratch.data(), in.run.scratch.size(), format, values...);
    assign_text(in, call.right->value, std::string_view(in.run.scratch.data(), static_cast<std::size_t>(length)),
                call.line);
}

// str (x : w : d, s): the hold pair ((x, w), d); x is real.
void builtin_str_width_decimals(Interpreter& in, Node& call) {
    const Node& inner = *call.left->left;
    int width = integer_of(*inner.right);
    int decimals = integer_of(*call.left->right);
    format_into(in, call, "%*.*f", width, decimals, real_of(*inner.left));
}

// str (x : w, s): the pair (x, w); a value that is neither real nor integer leaves s as it was.
void builtin_str_width(Interpreter& in, Node& call) {
    const Node& value = *call.left->left;
    int width = integer_of(*call.left->right);
    if (value.type == kTypeReal) format_into(in, call, "%*f", width, real_of(value));
    if (value.type == kTypeInteger) format_into(in, call, "%*i", width, static_cast<int>(integer_of(value)));
}

// str (x, s)
void builtin_str(Interpreter& in, Node& call) {
    const Node& value = *call.left;
    if (value.type == kTypeReal) format_into(in, call, "%f", real_of(value));
    if (value.type == kTypeInteger) format_into(in, call, "%i", static_cast<int>(integer_of(value)));
}

struct Entry {
    int code;
    void (*handler)(Interpreter&, Node&);
};

constexpr Entry kTextBuiltins[] = {
    {175, builtin_st},       {177, builtin_nl},          {204, builtin_toupper},
    {207, builtin_str_width_decimals}, {208, builtin_val}, {209, builtin_str_width},
    {210, builtin_str},      {212, builtin_separate},  {224, builtin_answeronly},
};

}  // namespace

void install_text_builtins(BuiltinTable& table) {
    for (const Entry& entry : kTextBuiltins) table.set(entry.code, entry.handler);
}

}  // namespace qx::lang
