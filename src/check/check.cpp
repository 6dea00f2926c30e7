// The course check as a whole: the head of the file, the marker lines and an index made in
// memory (the one beside the course, if any, must match it), then every problem (side by side on several threads) and what the tutorials make of them.
#include "check/check.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "check/course_head.h"
#include "check/literal_check.h"
#include "check/marker_lines.h"
#include "check/text_layout.h"
#include "check/problem_check.h"
#include "platform/errors.h"
#include "platform/input_file.h"
#include "store/course_indexer.h"
#include "store/state_file.h"

namespace qx::check {

namespace {

std::string file_name(const std::filesystem::path& path) { return path.filename().string(); }

// The whole file, when it can be opened; a file larger than `max_size` bytes is refused with a
// message naming it.
std::string read_bytes(const std::filesystem::path& path, std::size_t max_size, bool& found) {
    std::optional<std::string> bytes = platform::read_input_file(path.string(), max_size);
    found = bytes.has_value();
    return found ? std::move(*bytes) : std::string();
}

// The check makes its own index in memory, so none need be on disk; the tutor reads the one
// beside the course, and one made before the course last changed would send it to the wrong
// lines.
void check_index(const std::filesystem::path& course_path, const store::IndexBuild& build, Findings& findings) {
    std::filesystem::path index_path = course_path;
    index_path.replace_extension(".inx");
    bool found = false;
    const std::string bytes = read_bytes(index_path, store::kMaxIndexSize, found);
    if (!found || !build.error.empty()) return;
    const std::vector<std::uint8_t> wanted = store::encode_index(build.records);
    if (std::string(wanted.begin(), wanted.end()) != bytes)
        findings.warning(1, "the index " + file_name(index_path) +
                                " does not match the course, which changed after it was indexed: run qxtool index " +
                                file_name(course_path) + " before the tutor uses it");
}

// The title block stands from the course's second line on, below its opening "*".
void check_title(const store::CourseHead& head, Findings& findings) {
    auto context = std::make_unique<mathtext::MathTextContext>();
    const std::vector<Overflow> overflows = title_overflows(*context, head.title);
    for (const Overflow& overflow : overflows)
        findings.error(static_cast<int>(overflow.index) + 2, overflow.message);
}

// qxtool index's messages begin with "line N: ".
Finding index_finding(const std::string& error) {
    int line = 1;
    std::string message = error;
    if (error.rfind("line ", 0) == 0) {
        line = std::atoi(error.c_str() + 5);
        const std::size_t colon = error.find(": ");
        if (colon != std::string::npos) message = error.substr(colon + 2);
    }
    return Finding{line, Severity::error, message};
}

// Every number a tutorial selects must be a problem of the course, and its records (EJECT
// parts counted) must fit the state file's 35.
void check_tutorials(const store::CourseHead& head, const CourseProblems& problems, const std::map<int, int>& records,
                     bool all_checked, Findings& findings) {
    for (const store::HeadTutorial& tutorial : head.tutorials) {
        int most = 0;
        for (const store::SelectionSlot& slot : tutorial.slots) {
            int slot_most = 0;
            for (int number : slot.numbers) {
                if (problems.find(number) == nullptr) {
                    findings.error(tutorial.selection_line,
                                   format_text("tutorial \"%s\" selects problem %d, which the course does not have",
                                               tutorial.name.c_str(), number));
                    continue;
                }
                const auto made = records.find(number);
                slot_most = std::max(slot_most, made == records.end() ? 1 : made->second);
            }
            most += slot_most;
        }
        if (all_checked && most > store::kMaxProblems)
            findings.error(tutorial.selection_line,
                           format_text("tutorial \"%s\" can make %d problem records; at most %d fit", tutorial.name.c_str(),
                                       most, store::kMaxProblems));
    }
}

// Runs check_problem for each of `chosen` on up to `jobs` threads.
std::vector<ProblemOutcome> check_problems(const CourseProblems& problems, const std::vector<store::IndexRecord>& chosen,
                                           const CheckOptions& options) {
    std::vector<ProblemOutcome> outcomes(chosen.size());
    std::atomic<std::size_t> next{0};
    std::mutex progress_lock;
    int done = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < chosen.size(); i = next++) {
            try {
                outcomes[i] = check_problem(problems, chosen[i], options.seeds);
            } catch (const std::exception& error) {
                // Whatever else goes wrong in one problem is its finding; the others go on.
                outcomes[i].findings.error(problems.course.line_of(chosen[i].text_offset) - 1,
                                           format_text("problem %d: %s", chosen[i].number, error.what()));
            }
            std::lock_guard<std::mutex> hold(progress_lock);
            ++done;
            if (options.progress) options.progress(done, static_cast<int>(chosen.size()));
        }
    };
    const int jobs = std::clamp(options.jobs, 1, std::max(1, static_cast<int>(chosen.size())));
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j) {
        // A thread the system cannot start (no room for its stack under a memory limit)
        // leaves its share of the problems to the threads already working.
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& thread : threads) thread.join();
    return outcomes;
}

// The literal texts of the chosen problems and of the routines that grade them, in every
// branch. A line the runs already found fault with is not reported twice.
void check_literals(const CourseProblems& problems, const std::vector<store::IndexRecord>& chosen,
                    Findings& findings) {
    std::set<int> faulty_lines;
    for (const Finding& finding : findings.list())
        if (finding.severity == Severity::error) faulty_lines.insert(finding.line);
    const CourseText& course = problems.course;
    const auto check = [&](std::uint32_t offset, std::uint16_t length, const std::string& context) {
        const std::string_view text = std::string_view(course.bytes()).substr(offset, length);
        const Findings found = check_stored_literals(text, course.line_of(offset), context);
        for (const Finding& finding : found.list())
            if (faulty_lines.count(finding.line) == 0) findings.add(finding.line, finding.severity, finding.message);
    };
    std::set<std::uint32_t> routines;
    for (const store::IndexRecord& record : chosen) {
        check(record.text_offset, record.text_length, format_text("problem %d: ", record.number));
        if (routines.insert(record.grading_offset).second)
            check(record.grading_offset, record.grading_length, format_text("grading routine %d: ", record.number));
    }
}

}  // namespace

int CheckReport::count(Severity severity) const {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                          [severity](const Finding& f) { return f.severity == severity; }));
}

CheckReport check_course(const std::string& course_path, const CheckOptions& options) {
    bool found = false;
    const CourseText course(read_bytes(course_path, store::kMaxCourseSize, found));
    if (!found) throw FatalError(format_text("The problem file: %s, could not be found.", course_path.c_str()));

    Findings findings;
    const store::CourseHead head = read_course_head(course, findings);
    check_title(head, findings);
    check_marker_lookalikes(course, findings);
    const store::IndexBuild build = store::build_course_index(course.bytes());
    if (!build.error.empty()) {
        const Finding finding = index_finding(build.error);
        findings.add(finding.line, finding.severity, finding.message);
    }
    check_index(course_path, build, findings);
    CourseProblems problems{course, build.records, {}};

    std::vector<store::IndexRecord> chosen;
    for (const store::IndexRecord& record : build.records)
        if (!options.problem || record.number == *options.problem) chosen.push_back(record);
    if (options.problem && chosen.empty())
        findings.error(1, format_text("the course has no problem %d", *options.problem));

    // Grading routines compile on their own, once each, also those no problem's key reaches.
    std::map<std::uint32_t, Findings> compiled;
    for (const store::IndexRecord& record : build.records) {
        const auto [entry, first] = compiled.try_emplace(record.grading_offset);
        if (first) {
            entry->second = check_grading_compiles(problems, record);
            if (entry->second.has_errors()) problems.broken_routines.insert(record.grading_offset);
        }
        // With --problem only the chosen problem's routine is reported.
        if (options.problem ? record.number == *options.problem : first) findings.append(entry->second);
    }

    std::vector<ProblemOutcome> outcomes = check_problems(problems, chosen, options);
    CheckReport report;
    std::map<int, int> records;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        findings.append(outcomes[i].findings);
        records[chosen[i].number] = outcomes[i].most_records;
        report.answer_tests += outcomes[i].answer_tests;
    }
    check_literals(problems, chosen, findings);
    // Without an index the problems are unknown: the marker's fault is the finding.
    if (build.error.empty()) check_tutorials(head, problems, records, !options.problem.has_value(), findings);

    report.problems = static_cast<int>(chosen.size());
    report.tutorials = static_cast<int>(head.tutorials.size());
    report.seeds = options.seeds;
    report.findings = findings.list();
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return report;
}

std::string format_finding(const std::string& course_name, const Finding& finding) {
    return format_text("%s:%d: %s: ", course_name.c_str(), finding.line,
                       finding.severity == Severity::error ? "error" : "warning") +
           finding.message;
}

std::string format_summary(const CheckReport& report) {
    return format_text("checked %d problems, %d tutorials, %d seeds, %d answer tests: %d errors, %d warnings",
                       report.problems, report.tutorials, report.seeds, report.answer_tests,
                       report.count(Severity::error), report.count(Severity::warning));
}

}  // namespace qx::check
