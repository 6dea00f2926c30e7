// What the operator's commands share: their options, whole numbers within limits, and the
// clock (virtual when QX_CLOCK is set).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"

namespace qx::tool {

struct OptionSpec {
    const char* name;  // with its dashes: "--minutes", "-o"
    bool takes_value;
};

struct ParsedOptions {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // each option given, flags with ""

    bool has(const std::string& name) const { return values.count(name) != 0; }
    std::optional<std::string> value(const std::string& name) const;
};

// Splits the words into options of `specs` and the other words. An unknown option, an option
// without its value or an option given twice is a usage error: nullopt.
std::optional<ParsedOptions> parse_options(const Arguments& args, const std::vector<OptionSpec>& specs);

// A whole number in decimal digits (a leading "-" allowed) within [low, high], else nullopt.
std::optional<int> parse_number(std::string_view text, int low, int high);

// A message as qxtool prints it: its line ends, tabs and printable ASCII as they stand, every
// other byte (a math-text code the course or a text holds) as \xHH, so the terminal shows what
// the author can write back.
std::string printable_message(std::string_view message);

// Seconds since 1970: QX_CLOCK when set, else the system clock.
std::int64_t clock_now();
// That clock's time as the record and the gradebook write it: "YYYY-MM-DD HH:MM:SS", UTC.
std::string clock_now_text();

}  // namespace qx::tool
