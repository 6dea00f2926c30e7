// qxtool index COURSE.txt: writes COURSE.inx beside the problem file from its marker lines.
#include <cstdio>
#include <optional>

#include "commands.h"
#include "platform/file_system.h"
#include "platform/input_file.h"
#include "store/course_indexer.h"

namespace qx::tool {

int run_index(const Arguments& args) {
    if (args.size() != 1) {
        std::fputs("usage: qxtool index COURSE.txt\n", stderr);
        return 2;
    }
    const std::string& course_path = args[0];
    const std::optional<std::string> read = platform::read_input_file(course_path, store::kMaxCourseSize);
    if (!read) {
        std::fprintf(stderr, "%s: cannot be read\n", course_path.c_str());
        return 1;
    }
    const std::string& course = *read;
    const store::IndexBuild build = store::build_course_index(course);
    if (!build.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", course_path.c_str(), build.error.c_str());
        return 1;
    }
    const std::size_t dot = course_path.rfind('.');
    const std::size_t slash = course_path.rfind('/');
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string index_path = (has_extension ? course_path.substr(0, dot) : course_path) + ".inx";
    const std::vector<std::uint8_t> bytes = store::encode_index(build.records);
    // The index is replaced whole, so that a full disk or a stop part way leaves the index
    // before it, never a part of the new one.
    if (const auto failure = platform::replace_file(platform::system_files(), index_path, bytes)) {
        using Step = platform::ReplaceFailure::Step;
        if (failure->step == Step::link || failure->step == Step::in_use) {
            std::fprintf(stderr, "%s: %s\n", index_path.c_str(), platform::replace_failure_text(*failure).c_str());
        } else {
            std::fprintf(stderr, "%s: cannot be written\n", index_path.c_str());
        }
        return 1;
    }
    return 0;
}

}  // namespace qx::tool
