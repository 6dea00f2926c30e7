// qxtut in the web page: the tutor, then the page is told how it ended, since the page, not a
// window, shows the end and offers a new start. Before it starts, a course the page was given
// without its index is indexed as qxtool index does, so that a teacher can hand out the
// course file alone.
#include <emscripten.h>

#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "mathtext/work_buffer.h"
#include "platform/file_system.h"
#include "platform/input_file.h"
#include "shell/tutor.h"
#include "store/course_indexer.h"

EM_JS(void, tell_page_ended, (int code), {
    if (Module['onEnded']) Module['onEnded'](code);
});

EM_JS(void, tell_page_course_problem, (const char* message), {
    if (Module['onCourseProblem']) Module['onCourseProblem'](UTF8ToString(message));
});

namespace {

// Empty when the index was written, else what is wrong.
std::string index_course(const std::string& course_path, const std::string& index_path) {
    const std::optional<std::string> course =
        qx::platform::read_input_file(course_path, qx::store::kMaxCourseSize);
    if (!course) return course_path + " cannot be read.";
    const qx::store::IndexBuild build = qx::store::build_course_index(*course);
    if (!build.error.empty()) return course_path + ": " + build.error;
    if (qx::platform::replace_file(qx::platform::system_files(), index_path,
                                   qx::store::encode_index(build.records))) {
        return index_path + " cannot be written.";
    }
    return {};
}

// Every course of the working folder that has no index yet gets one.
void index_new_courses() {
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(".", failed)) {
        const std::filesystem::path course = entry.path();
        if (course.extension() != ".txt") continue;
        std::filesystem::path index = course;
        index.replace_extension(".inx");
        if (std::filesystem::exists(index, failed)) continue;
        const std::string problem =
            index_course(course.filename().string(), index.filename().string());
        if (!problem.empty()) tell_page_course_problem(problem.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A course too large to index in the memory the page has is named to the page; the tutor
    // then starts as it does without that index. The tutor deals with its own shortages.
    try {
        index_new_courses();
    } catch (const std::bad_alloc&) {
        tell_page_course_problem(qx::mathtext::kOutOfMemoryMessage);
    }
    const int code = qx::shell::run_qxtut(argc, argv);
    tell_page_ended(code);
    return code;
}
