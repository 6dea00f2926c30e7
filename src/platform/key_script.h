// The key script of a scripted run (QX_KEYS): keys to type, screenshots to take and virtual
// time to let pass, read item by item whenever the program looks for a key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::platform {

struct ScriptItem {
    enum class Kind { key, shot, wait };
    Kind kind = Kind::key;
    int key = 0;            // Kind::key: the code as the problem loop reads it
    std::string name;       // Kind::shot: the screenshot's name
    std::int64_t seconds = 0;  // Kind::wait

    bool operator==(const ScriptItem&) const = default;
};

// The largest key script read: hundreds of thousands of keys, far more than any scripted run.
inline constexpr std::size_t kMaxKeyScriptSize = std::size_t{4} << 20;

// Parses a script's text; a token that cannot be read is a FatalError naming it and its line.
std::vector<ScriptItem> parse_key_script(std::string_view text);
// Reads and parses a script file; a file that cannot be read is a FatalError naming it.
std::vector<ScriptItem> read_key_script(const std::string& path);

}  // namespace qx::platform
