// Preparing a state file outside the tutor, as the menu prepares one: the builder generates
// the problems of the selection a header holds and writes the file with that header.
#pragma once

#include <cstdint>
#include <string>

#include "store/state_file.h"

namespace qx::store {

// Builds the tutorial of `header`'s selection from the course at `course_path`, through the
// index beside it, into `path`. `clock` is the seconds the random generator is seeded from.
// Failures are the builder's messages. A file made `new_only` (a test made out to a student)
// is never written over one found at its path by the time it is complete.
void prepare_state_file(const std::string& course_path, const StateHeader& header,
                        const std::string& path, std::int64_t clock, bool new_only = false);

}  // namespace qx::store
