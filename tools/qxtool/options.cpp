// Option words, bounded numbers and the clock of the operator's commands.
#include "options.h"

#include <algorithm>
#include <ctime>

#include "platform/errors.h"
#include "platform/platform.h"

namespace qx::tool {

std::optional<std::string> ParsedOptions::value(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

std::optional<ParsedOptions> parse_options(const Arguments& args, const std::vector<OptionSpec>& specs) {
    ParsedOptions parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.size() < 2 || word[0] != '-') {
            parsed.positional.push_back(word);
            continue;
        }
        const auto spec = std::find_if(specs.begin(), specs.end(),
                                       [&word](const OptionSpec& s) { return word == s.name; });
        if (spec == specs.end() || parsed.has(word)) return std::nullopt;
        if (!spec->takes_value) {
            parsed.values[word] = "";
        } else if (i + 1 < args.size()) {
            parsed.values[word] = args[++i];
        } else {
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<int> parse_number(std::string_view text, int low, int high) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 9) return std::nullopt;
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

std::string printable_message(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 32 && byte < 127) || c == '\n' || c == '\t';
        out += kept ? std::string(1, c) : format_text("\\x%02X", byte);
    }
    return out;
}

std::int64_t clock_now() {
    const platform::Settings settings = platform::Settings::from_environment();
    return settings.virtual_clock_start ? *settings.virtual_clock_start
                                        : static_cast<std::int64_t>(std::time(nullptr));
}

std::string clock_now_text() {
    const std::time_t now = static_cast<std::time_t>(clock_now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace qx::tool
