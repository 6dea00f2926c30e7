// The arithmetic of grading: how a grading routine's result (read as a grade by
// store::map_result) becomes a grade value, and how the first and second tries make a
// problem's score.
#pragma once

#include <cstdint>
#include <string>

namespace qx::shell {

inline constexpr int kCorrectScore = 100;

// 0 for "F", 100 for "T", otherwise the low byte of 10 x code + 32 (10 x d for a digit d, and
// 114 for a result left at "U").
std::int8_t grade_value(char result);

// The score after a second try graded `grade`: a worse try keeps the old score; otherwise the
// score moves three quarters of the way to the grade, rounded up from a fraction above 0.49.
std::int8_t second_try_score(std::int8_t old_score, std::int8_t grade);

// The answer the wrong-answer tutorial grades in place of a correct one: the prompt for a free
// response, the next candidate for multiple choice, every judgement flipped for selective
// choice.
std::string wrong_answer(char type, const std::string& response, const std::string& prompt);

}  // namespace qx::shell
