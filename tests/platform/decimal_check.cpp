// The browser build's side of the decimal-number cases: prints each case that reads wrongly
// and ends with exit code 1 if any did.
#include <cstdio>

#include "decimal_cases.h"

int main() {
    int wrong = 0;
    for (const auto& c : qx::platform::decimal_cases::kCases) {
        const std::string problem = qx::platform::decimal_cases::check(c);
        if (problem.empty()) continue;
        std::printf("%s\n", problem.c_str());
        ++wrong;
    }
    if (wrong == 0) std::printf("every decimal case reads as it must\n");
    return wrong == 0 ? 0 : 1;
}
