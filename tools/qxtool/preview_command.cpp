// qxtool preview COURSE.txt N [--seed S] -o DIR [--font PATH]: writes DIR/problem.png (problem
// N's screen as the tutor first shows it), DIR/help.png (its math help) and DIR/solution.png
// (its solution as shown after a wrong second try), each part of a multi-part problem in
// DIR/part1/, DIR/part2/ ..., the problem built with the clock at S (default 1), as qxtool
// check builds it for seed S. qxtool preview COURSE.txt --all -o DIR: every problem's screens
// at the seeds 1 to 3 and the contact sheet DIR/index.html.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "check/preview.h"
#include "commands.h"

namespace qx::tool {

namespace {

constexpr const char* kUsage =
    "usage: qxtool preview COURSE.txt N [--seed S] -o DIR [--font PATH]\n"
    "       qxtool preview COURSE.txt --all -o DIR [--font PATH]\n";

int usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "qxtool preview: %s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

template <typename Number>
std::optional<Number> number_of(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int run_preview(const Arguments& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    check::PreviewRequest request;
    std::vector<std::string> words;
    bool all = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool has_value = i + 1 < args.size();
        if (word == "-o" && has_value) {
            request.folder = args[++i];
        } else if (word == "--font" && has_value) {
            request.font_path = args[++i];
        } else if (word == "--seed" && has_value) {
            const std::optional<std::int64_t> seed = number_of<std::int64_t>(args[++i]);
            if (!seed || *seed < 0) return usage("bad seed \"" + args[i] + "\"");
            request.seed = *seed;
        } else if (word == "--all") {
            all = true;
        } else if (word.rfind("--", 0) == 0 || word == "-o") {
            return usage("unexpected option \"" + word + "\"");
        } else {
            words.push_back(word);
        }
    }
    if (request.font_path.empty()) request.font_path = default_font_path();
    if (all) {
        if (words.size() != 1 || request.folder.empty()) return usage("");
        check::preview_course(check::ContactSheetRequest{words[0], request.folder, request.font_path});
        return 0;
    }
    if (words.size() != 2 || request.folder.empty()) return usage("");
    const std::optional<int> problem = number_of<int>(words[1]);
    if (!problem || *problem < -32768 || *problem > 32767) return usage("bad problem number \"" + words[1] + "\"");
    request.course_path = words[0];
    request.problem = *problem;
    check::preview_problem(request);
    return 0;
}

}  // namespace qx::tool
