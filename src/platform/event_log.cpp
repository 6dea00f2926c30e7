// The event log: one line an event, appended and flushed at once so that a test reading the
// log sees every event up to the moment the program stopped, and the escaping of its texts.
#include <cstdio>

#include "platform/errors.h"
#include "platform/platform.h"

namespace qx::platform {
namespace {

bool printable(unsigned char byte) { return byte >= 0x20 && byte <= 0x7E && byte != '\\'; }

int hex_value(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

}  // namespace

std::string escape_text(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (printable(byte)) {
            text += ch;
        } else {
            text += "\\x";
            text += kDigits[byte >> 4];
            text += kDigits[byte & 15];
        }
    }
    return text;
}

// "\xHH" with two hex digits of either case is that byte and "\\" a backslash; a backslash
// that starts neither is kept as it stands.
std::string unescape_text(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            bytes += '\\';
            ++i;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
                   hex_value(text[i + 2]) >= 0 && hex_value(text[i + 3]) >= 0) {
            bytes += static_cast<char>(hex_value(text[i + 2]) * 16 + hex_value(text[i + 3]));
            i += 3;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

EventLog::EventLog(const std::string& path) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "ab");
    if (file_ == nullptr) throw FatalError(format_text("The event log %s cannot be opened.", path.c_str()));
}

EventLog::~EventLog() {
    if (file_ != nullptr) std::fclose(file_);
}

void EventLog::tone(int hertz, int units) { write_line(format_text("tone %d %d", hertz, units)); }

void EventLog::box(std::string_view text) { write_line("box " + escape_text(text)); }

void EventLog::text(int row, int column, std::string_view text) {
    write_line(format_text("text %d %d ", row, column) + escape_text(text));
}

void EventLog::shot(std::string_view name) { write_line("shot " + escape_text(name)); }

void EventLog::exit(int code) { write_line(format_text("exit %d", code)); }

void EventLog::write_line(const std::string& line) {
    if (file_ == nullptr) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace qx::platform
