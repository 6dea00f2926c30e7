// Building a course's index from the marker lines of its problem file ("#problem N",
// "#grade N ...", "#end"). Used by qxtool; the tutor itself reads only the index.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/index_record.h"

namespace qx::store {

// The largest problem file the tools read whole. Its index could locate texts in four
// gigabytes, but a course is a few hundred kilobytes of text; this keeps what a tool holds,
// for any file it is given, to a size a machine reads in a moment.
inline constexpr std::size_t kMaxCourseSize = std::size_t{64} << 20;

struct IndexBuild {
    std::vector<IndexRecord> records;  // sorted by number
    std::string error;                 // empty when the index can be written
};

IndexBuild build_course_index(std::string_view course);

// The index file's bytes for sorted records.
std::vector<std::uint8_t> encode_index(const std::vector<IndexRecord>& records);

}  // namespace qx::store
