// The contact sheet of a course: every problem previewed at a few seeds into DIR/N/seedS/, and
// DIR/index.html, one row per problem with its number, its marker line, its screens and what
// the check finds on its lines, so that a whole course is looked over on one page.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "check/check.h"
#include "check/preview.h"
#include "platform/errors.h"
#include "platform/input_file.h"
#include "store/course_indexer.h"

namespace qx::check {

namespace {

namespace fs = std::filesystem;

constexpr const char* kScreens[] = {"problem", "help", "solution"};

// The lines a problem's texts cover: its algorithm and its grading routine, each from its
// marker line to its last line.
struct ProblemLines {
    int number = 0;
    int marker_line = 0;
    int first = 0, last = 0;                  // the algorithm
    int grading_first = 0, grading_last = 0;  // the grading routine

    bool holds(int line) const {
        return (line >= first && line <= last) || (line >= grading_first && line <= grading_last);
    }
};

// The line of the course's byte `offset`, counting from 1.
int line_at(const std::string& course, std::size_t offset) {
    offset = std::min(offset, course.size());
    return 1 + static_cast<int>(std::count(course.begin(), course.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::vector<ProblemLines> problem_lines(const std::string& course_path) {
    const std::optional<std::string> read = platform::read_input_file(course_path, store::kMaxCourseSize);
    if (!read) throw FatalError(format_text("The problem file: %s, could not be found.", course_path.c_str()));
    const store::IndexBuild build = store::build_course_index(*read);
    if (!build.error.empty()) throw FatalError(course_path + ": " + build.error);
    std::vector<ProblemLines> problems;
    for (const store::IndexRecord& record : build.records) {
        ProblemLines lines;
        lines.number = record.number;
        lines.marker_line = line_at(*read, record.text_offset) - 1;
        lines.first = lines.marker_line;
        lines.last = line_at(*read, record.text_offset + record.text_length);
        lines.grading_first = line_at(*read, record.grading_offset) - 1;
        lines.grading_last = line_at(*read, record.grading_offset + record.grading_length);
        problems.push_back(lines);
    }
    return problems;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string finding_item(const std::string& course_name, const Finding& finding) {
    const char* kind = finding.severity == Severity::error ? "error" : "warning";
    return std::string("<li class=\"") + kind + "\">" + escaped(format_finding(course_name, finding)) + "</li>\n";
}

// The cell of one seed: each part's screens as small pictures linking to the full ones, or
// the message that stopped the preview.
std::string seed_cell(const ContactSheetRequest& request, int number, std::int64_t seed) {
    const std::string relative = std::to_string(number) + "/seed" + std::to_string(seed);
    PreviewRequest preview{request.course_path, number, seed, (fs::path(request.folder) / relative).string(),
                           request.font_path};
    std::string cell = "<td><div class=\"seed\">seed " + std::to_string(seed) + "</div>";
    try {
        const PreviewResult result = preview_problem(preview);
        for (const std::string& part : result.part_folders) {
            const std::string folder = part.empty() ? relative : relative + "/" + part;
            if (!part.empty()) cell += "<div class=\"part\">" + part + "</div>";
            for (const char* screen : kScreens) {
                const std::string image = folder + "/" + screen + ".png";
                cell += "<a href=\"" + image + "\"><img src=\"" + image + "\" alt=\"" + screen + "\" title=\"" +
                        screen + "\"></a>";
            }
        }
    } catch (const FatalError& error) {
        cell += "<pre class=\"error\">" + escaped(error.what()) + "</pre>";
    }
    return cell + "</td>\n";
}

constexpr const char* kPageStart = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>%s</title>
<style>
body { font-family: sans-serif; }
table { border-collapse: collapse; }
td, th { border: 1px solid #aaa; padding: 4px; vertical-align: top; }
img { width: 160px; height: 120px; margin: 1px; }
.error { color: #a00; } .warning { color: #a50; }
.seed, .part { font-size: small; color: #555; }
ul { margin: 0; padding-left: 1.2em; }
</style></head><body>
<h1>%s</h1>
)";

}  // namespace

void preview_course(const ContactSheetRequest& request) {
    std::error_code made;
    fs::create_directories(request.folder, made);
    if (!fs::is_directory(request.folder)) throw FatalError(format_text("Cannot make %s.", request.folder.c_str()));
    const std::vector<ProblemLines> problems = problem_lines(request.course_path);
    CheckOptions options;
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const CheckReport report = check_course(request.course_path, options);
    const std::string course_name = fs::path(request.course_path).filename().string();

    std::string page = format_text(kPageStart, escaped(course_name).c_str(), escaped(course_name).c_str());
    page += "<p>" + escaped(format_summary(report)) + "</p>\n";
    // Findings on no problem's lines: the title block, the tutorial list, the index.
    std::string course_findings;
    for (const Finding& finding : report.findings) {
        const bool on_a_problem = std::any_of(problems.begin(), problems.end(),
                                              [&](const ProblemLines& p) { return p.holds(finding.line); });
        if (!on_a_problem) course_findings += finding_item(course_name, finding);
    }
    if (!course_findings.empty()) page += "<h2>The course</h2>\n<ul>\n" + course_findings + "</ul>\n";

    page += "<table>\n<tr><th>problem</th><th>line</th>";
    for (const std::int64_t seed : request.seeds) page += "<th>seed " + std::to_string(seed) + "</th>";
    page += "<th>findings</th></tr>\n";
    for (const ProblemLines& problem : problems) {
        page += "<tr id=\"p" + std::to_string(problem.number) + "\"><th>" + std::to_string(problem.number) +
                "</th><td>" + std::to_string(problem.marker_line) + "</td>\n";
        for (const std::int64_t seed : request.seeds) page += seed_cell(request, problem.number, seed);
        std::string findings;
        for (const Finding& finding : report.findings)
            if (problem.holds(finding.line)) findings += finding_item(course_name, finding);
        page += "<td>" + (findings.empty() ? std::string("none") : "<ul>\n" + findings + "</ul>") + "</td></tr>\n";
    }
    page += "</table>\n</body></html>\n";

    const std::string index = (fs::path(request.folder) / "index.html").string();
    std::ofstream out(index, std::ios::binary);
    out << page;
    if (!out) throw FatalError(format_text("Cannot write %s.", index.c_str()));
}

}  // namespace qx::check
