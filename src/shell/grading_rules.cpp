// Grade values, second-try scores and the wrong answer of the tutorial shown after a correct one.
#include "shell/grading_rules.h"

#include <cmath>

namespace qx::shell {

std::int8_t grade_value(char result) {
    if (result == 'F') return 0;
    if (result == 'T') return kCorrectScore;
    const int code = static_cast<unsigned char>(result);
    return static_cast<std::int8_t>(static_cast<std::uint8_t>((10 * code + 32) & 0xFF));
}

std::int8_t second_try_score(std::int8_t old_score, std::int8_t grade) {
    if (old_score > grade) return old_score;
    const double x = old_score + 0.75 * (grade - old_score);
    const double whole = std::trunc(x);
    const int score = static_cast<int>(whole) + (x - whole > 0.49 ? 1 : 0);
    return static_cast<std::int8_t>(score);
}

std::string wrong_answer(char type, const std::string& response, const std::string& prompt) {
    if (type == 'R') return prompt;
    std::string wrong = response;
    if (type == 'M' || type == 'N') {
        // The next candidate, counted round from 5 to 1.
        if (!wrong.empty()) {
            const int c = static_cast<unsigned char>(wrong[0]) - '0';
            wrong[0] = static_cast<char>('0' + ((c % 5) + 5) % 5 + 1);
        }
        return wrong;
    }
    for (std::size_t i = 0; i < wrong.size() && i < 5; ++i) {
        if (wrong[i] == 'Y') {
            wrong[i] = 'N';
        } else if (wrong[i] == 'N') {
            wrong[i] = 'Y';
        }
    }
    return wrong;
}

}  // namespace qx::shell
