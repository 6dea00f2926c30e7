// The fingerprint of a course: one 64-bit number for its problem file and its index, the two
// files a test is graded from. A test's state file carries the fingerprint of the course it was
// made from, so that the login can refuse a test sat with any other course.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "store/problem_store.h"

namespace qx::store {

// What a state file holds in place of a fingerprint when it was made without one.
inline constexpr std::uint64_t kNoFingerprint = 0;

// Accumulates the fingerprint of bytes given in pieces: 64-bit FNV-1a. It is no secret: it
// tells courses apart, and the teacher's own record is what shows a file edited by hand.
class FingerprintHash {
public:
    void add(std::span<const std::uint8_t> bytes);
    // Never kNoFingerprint, so a file that carries one can always be told from one that does not.
    std::uint64_t value() const;

private:
    std::uint64_t state_ = 0xcbf29ce484222325ULL;
};

// The fingerprint of a problem file's bytes and an index's bytes. The length of the problem
// file goes first, so moving bytes from one file to the other changes the fingerprint.
std::uint64_t course_fingerprint(std::span<const std::uint8_t> problem_file, std::span<const std::uint8_t> index);

// The fingerprint of the problem file at `problem_path`, read to its end, and of the index as
// loaded. A problem file that cannot be read is a FatalError naming it.
std::uint64_t course_fingerprint(const std::string& problem_path, const ProblemIndex& index);

}  // namespace qx::store
