// The course fingerprint: any change to the problem file or the index changes it, the file is
// read as the bytes given, and the header keeps it where files made before hold zeros.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/scratch_folder.h"
#include "store/course_fingerprint.h"
#include "store/course_indexer.h"
#include "store/state_file.h"

namespace qx::store {
namespace {

std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

TEST(CourseFingerprint, EveryChangeToEitherFileChangesIt) {
    const std::uint64_t course = course_fingerprint(bytes_of("#problem 1\nx\n"), bytes_of("INDEX"));
    const struct {
        const char* what;
        const char* problem_file;
        const char* index;
    } changes[] = {
        {"one byte of the problem file", "#problem 1\ny\n", "INDEX"},
        {"a byte added to the problem file", "#problem 1\nx\n\n", "INDEX"},
        {"one byte of the index", "#problem 1\nx\n", "INDEx"},
        {"no index", "#problem 1\nx\n", ""},
        // The same bytes in all, one of them moved from the index to the problem file.
        {"a byte moved between the files", "#problem 1\nx\nI", "NDEX"},
    };
    for (const auto& change : changes) {
        EXPECT_NE(course_fingerprint(bytes_of(change.problem_file), bytes_of(change.index)), course) << change.what;
    }
    EXPECT_EQ(course_fingerprint(bytes_of("#problem 1\nx\n"), bytes_of("INDEX")), course);
    EXPECT_NE(course, kNoFingerprint);
    EXPECT_NE(course_fingerprint(bytes_of(""), bytes_of("")), kNoFingerprint);
}

TEST(CourseFingerprint, OfTheFilesAsTheTutorLoadsThem) {
    platform::testing::ScratchFolder folder;
    // Larger than one piece of the reading, with every byte value in it.
    std::string course;
    for (int i = 0; i < 200000; ++i) course += static_cast<char>(i * 7);
    const std::vector<std::uint8_t> index_bytes = encode_index(build_course_index("#problem 1\nx\n#grade 1\ny\n").records);
    const std::string index_text(index_bytes.begin(), index_bytes.end());
    ProblemIndex index;
    index.load_index(folder.write("course.inx", index_text));
    EXPECT_EQ(course_fingerprint(folder.write("course.txt", course), index),
              course_fingerprint(bytes_of(course), bytes_of(index_text)));
    EXPECT_THROW(course_fingerprint(folder.file("missing.txt"), index), FatalError);
}

// Bytes 613 to 620 were zero in every file made before; they hold the fingerprint, little end
// first, and the byte after them the virtual-clock mark.
TEST(CourseFingerprint, KeptInTheHeadersUnusedBytes) {
    StateHeader header;
    EXPECT_EQ(header.course_fingerprint(), kNoFingerprint);
    header.set_course_fingerprint(0x8877665544332211ULL);
    EXPECT_EQ(header.bytes[613], 0x11);
    EXPECT_EQ(header.bytes[620], 0x88);
    EXPECT_EQ(header.bytes[612], 0);
    EXPECT_EQ(header.bytes[621], 0);
    EXPECT_EQ(header.course_fingerprint(), 0x8877665544332211ULL);
}

}  // namespace
}  // namespace qx::store
