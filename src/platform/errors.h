// The ways a run of the system ends early: a fatal error with its message, the student closing
// the session, and the unwinding of the orderly exit to the program's top.
#pragma once

#include <cstdarg>
#include <stdexcept>
#include <string>

namespace qx {

// An unrecoverable condition. The message is the exact text the fatal message box shows; the
// top of the program shows it, logs it and ends with exit code 1.
class FatalError : public std::runtime_error {
public:
    explicit FatalError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// The window was closed, or a headless key script ran out while the program waited for a key.
// Whoever is in charge saves what the student did and ends the program in order.
struct SessionClosed {};

// Unwinds to the program's top once `leave_program` has restored the screen and released
// what it owns; the top returns `code` as the exit code.
struct ProgramExit {
    int code;
};

// printf-style formatting of the system's fixed messages ("Problem %d could not be found...").
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qx
