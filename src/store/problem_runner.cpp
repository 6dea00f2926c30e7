// The tutorial builder, the grading routines and EJECT.
#include "store/problem_runner.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "mathtext/work_buffer.h"
#include "platform/errors.h"
#include "platform/file_handle.h"
#include "platform/file_system.h"
#include "store/course_fingerprint.h"
#include "store/course_indexer.h"
#include "store/routine_runner.h"
#include "store/selection.h"

namespace qx::store {

namespace {

namespace layout = lang::store_layout;

std::string file_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// True when the problem file's marker lines give another index than the one loaded: the
// course was edited after it was indexed, so texts are read from the wrong places. A problem
// file without markers (an index made by other means) is never called stale.
bool index_is_stale(const ProblemIndex& index, const std::string& problem_path) {
    const platform::FileContents contents =
        platform::read_whole_file(platform::system_files(), problem_path, kMaxCourseSize);
    if (contents.status != platform::FileContents::Status::read) return false;
    const std::string course(contents.bytes.begin(), contents.bytes.end());
    const IndexBuild build = build_course_index(course);
    if (!build.error.empty() || build.records.empty()) return false;
    return encode_index(build.records) != index.bytes();
}

}  // namespace

std::string stale_index_message(const std::string& problem_path) {
    std::filesystem::path index_path(problem_path);
    index_path.replace_extension(".inx");
    return format_text("The index %s does not match %s: the course was changed after it was indexed. "
                       "Run qxtool index %s.",
                       index_path.filename().string().c_str(), file_name(problem_path).c_str(),
                       file_name(problem_path).c_str());
}

void ProblemRunner::report_algorithm_error(const FatalError& error, const std::string& problem_path,
                                           const char* what, int number) const {
    if (index_is_stale(problems_.index(), problem_path)) throw FatalError(stale_index_message(problem_path));
    throw FatalError(error.message() + "\n" +
                     format_text("In %s %d of %s.", what, number, file_name(problem_path).c_str()));
}

ProblemRunner::ProblemRunner(ProblemStore& problems, lang::Interpreter& interpreter,
                             std::function<void(int)> show_problems_to_go)
    : problems_(problems), interpreter_(interpreter), show_problems_to_go_(std::move(show_problems_to_go)) {}

// The new file is built in memory and replaces the old one only when it is complete: a
// preparation that fails (a missing problem, an error in an algorithm, a full disk) leaves the
// previous state file as it was.
void ProblemRunner::build_tutorial(const std::string& problem_path, StateFile& state) {
    if (!problems_.open_problem_file(problem_path)) {
        throw FatalError(format_text("The problem file: %s, could not be found.", problem_path.c_str()));
    }
    const auto fail = [this](const std::string& message) {
        problems_.close_problem_file();
        throw FatalError(message);
    };
    // A file that could never be written is found before any problem is generated.
    if (platform::check_replaceable(state.files(), state.path())) {
        fail(format_text("Cannot open %s.", state.path().c_str()));
    }
    Build& build = build_.emplace();
    build.header = &state.header();
    interpreter_.random.seed(static_cast<std::uint32_t>(interpreter_.clock() & 0xFFFF));

    // A selection that fills its field runs on into the next one; read it to its end.
    const std::string selection =
        state.header().text(header_field::kSelection, kHeaderSize - header_field::kSelection);
    if (selection.size() > kMaxSelectionLength) {
        build_.reset();
        fail("Test specification is too long.");
    }
    const std::vector<int> numbers = expand_selection(selection, interpreter_.random);
    state.header().set_count(static_cast<std::int16_t>(numbers.size()));

    problems_built_ = 0;
    // Each EJECT of a problem's algorithm writes the block as it stands as one more record.
    const EjectPolicy eject = EjectPolicy::calling([this, &build] { write_built_record(build, kNeverGraded); });
    // The header's slot is filled at the end; the records start at the second slot.
    build.image.assign(kRecordSize, 0);
    try {
        for (int number : numbers) {
            if (show_problems_to_go_) show_problems_to_go_(static_cast<int>(numbers.size()));
            try {
                problems_.read_problem(number);
            } catch (const FatalError&) {
                // A problem added after the course was indexed is missing from the index.
                if (index_is_stale(problems_.index(), problem_path)) throw FatalError(stale_index_message(problem_path));
                throw;
            }
            try {
                instantiate_problem(interpreter_, *problems_.current_text(), build.block,
                                    problems_.current_first_line(), eject);
            } catch (const FatalError& error) {
                report_algorithm_error(error, problem_path, "problem", number);
            }
            problems_.release_current_text();
            write_built_record(build, 0);
        }
        state.header().set_count(static_cast<std::int16_t>(build.image.size() / kRecordSize - 1));
        state.header().set_result(-1);
        // Every prepared file names the course it was made from; a test's login compares it.
        state.header().set_course_fingerprint(course_fingerprint(problem_path, problems_.index()));
        std::copy(state.header().bytes.begin(), state.header().bytes.end(), build.image.begin());
        state.replace(build.image);
    } catch (...) {
        build_.reset();
        problems_.close_problem_file();
        throw;
    }
    build_.reset();
    problems_.close_problem_file();
}

void ProblemRunner::write_built_record(Build& build, std::int8_t score) {
    append_problem_record(build.image, *build.header, build.block, score);
    ++problems_built_;
}

int ProblemRunner::read_grading_routine(int number, const std::string& problem_path) {
    const std::optional<IndexRecord> found = problems_.index().find(number);
    if (!found) {
        throw FatalError(format_text("Grading routine %d could not be found in the index.", number));
    }
    problems_.current_text().reset();
    mathtext::WorkBuffer bytes = mathtext::allocate_zeroed(std::size_t{found->grading_length} + 1);
    FileHandle file = open_file(problem_path, "rb");
    if (!file) {
        throw FatalError(format_text("The file: %s, is not in this directory or is unreadable.",
                                     problem_path.c_str()));
    }
    std::fseek(file.get(), static_cast<long>(found->grading_offset), SEEK_SET);
    const std::size_t got = std::fread(bytes.data(), 1, found->grading_length, file.get());
    if (std::ferror(file.get()) || got != found->grading_length) {
        throw FatalError(format_text("There was an error reading grading routine %d from %s", number,
                                     problem_path.c_str()));
    }
    AlgorithmText text(bytes.begin(), bytes.end());
    text[found->grading_length] = kEndOfText;
    problems_.current_text() = std::move(text);
    grading_first_line_ = line_at_offset(file.get(), found->grading_offset);
    return 0;
}

void ProblemRunner::run_grading_routine(lang::VariableStore& block, const std::string& problem_path) {
    try {
        read_grading_routine(block.key(), problem_path);
    } catch (const FatalError&) {
        if (index_is_stale(problems_.index(), problem_path)) throw FatalError(stale_index_message(problem_path));
        throw;
    }
    // The response is cut before the routine is compiled and whole again before an error is
    // reported; the text is no longer needed once compiled.
    try {
        const ResponseCut cut(block);
        CompiledRoutine routine(interpreter_, block, *problems_.current_text(), grading_first_line_);
        problems_.release_current_text();
        routine.run(EjectPolicy::refused());
    } catch (const FatalError& error) {
        report_algorithm_error(error, problem_path, "grading routine", block.key());
    }
}

}  // namespace qx::store
