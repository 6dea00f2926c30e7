// The predeclared variables of the VariableStore in store order, and the accessors of its fields.
#include "lang/variable_store.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "lang/program_tree.h"
#include "platform/little_endian.h"
#include "platform/platform.h"

namespace qx::lang {

using namespace store_layout;

const std::array<StoreVariable, kStoreVariableCount> kStoreVariables = {{
    {"text1", kText1, 3},         {"text2", kText2, 3},         {"text3", kText3, 3},
    {"text4", kText4, 3},         {"text5", kText5, 3},         {"text6", kText6, 3},
    {"prompt", kPrompt, 3},       {"response", kResponse, 3},   {"answer", kAnswer, 3},
    {"solution", kSolution, 3},   {"solution2", kSolution2, 3}, {"solution3", kSolution3, 3},
    {"solution4", kSolution4, 3}, {"solution5", kSolution5, 3}, {"message", kMessage, 3},
    {"help", kHelp, 3},           {"buff1", kBuff1, 3},         {"buff2", kBuff2, 3},
    {"buff3", kBuff3, 3},         {"buff4", kBuff4, 3},         {"buff5", kBuff5, 3},
    {"old_response", kOldResponse, 3},
    {"part", kPart, 4},           {"result", kResult, 4},       {"type", kType, 4},
    {"key", kKey, 1},
}};

std::string_view VariableStore::text(std::size_t offset) const {
    const char* start = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string_view(start, strnlen(start, kTextSize));
}

void VariableStore::set_text(std::size_t offset, std::string_view value) {
    std::size_t length = std::min(value.size(), kTextSize - 1);
    std::memcpy(bytes.data() + offset, value.data(), length);
    bytes[offset + length] = 0;
}

std::int16_t VariableStore::key() const { return read_i16(bytes, kKey); }

void VariableStore::set_key(std::int16_t value) { write_i16(bytes, kKey, value); }

std::string list_variables(const VariableStore& store) {
    std::string lines;
    for (const StoreVariable& variable : kStoreVariables) {
        std::string value;
        if (variable.type == kTypeString) {
            value = platform::escape_text(store.text(variable.offset));
        } else if (variable.type == kTypeChar) {
            const char code = static_cast<char>(store.bytes[variable.offset]);
            if (code != 0) value = platform::escape_text(std::string_view(&code, 1));
        } else if (store.key() != 0) {
            value = std::to_string(store.key());
        }
        if (!value.empty()) lines += std::string(variable.name) + "=" + value + "\n";
    }
    return lines;
}

}  // namespace qx::lang
