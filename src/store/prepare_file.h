// Preparing a state file outside the tutor, as the menu prepares one: a header is written,
// then the builder generates the problems of the selection it holds into the same file.
#pragma once

#include <cstdint>
#include <string>

#include "store/state_file.h"

namespace qx::store {

// Writes `header` to `path` and builds the tutorial of its selection from the course at
// `course_path`, through the index beside it. `clock` is the seconds the random generator is
// seeded from. A file that cannot be created is "Cannot open PATH."; the builder's own
// failures are its messages.
void prepare_state_file(const std::string& course_path, const StateHeader& header,
                        const std::string& path, std::int64_t clock);

}  // namespace qx::store
