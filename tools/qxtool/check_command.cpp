// qxtool check COURSE.txt [--seeds N] [--problem N] [--jobs J]: checks a whole course and
// prints each finding at its course line, then the summary; exit 1 on any error. While stderr
// is a terminal a progress bar stands on it.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>
#include <string>

#include "check/check.h"
#include "commands.h"
#include "options.h"

namespace qx::tool {

namespace {

constexpr const char* kUsage = "usage: qxtool check COURSE.txt [--seeds N] [--problem N] [--jobs J]\n";
constexpr int kBarWidth = 40;

int usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "qxtool check: %s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

std::optional<int> whole_number(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

void draw_progress(int done, int total) {
    const int filled = total == 0 ? kBarWidth : done * kBarWidth / total;
    std::fprintf(stderr, "\r[%s%s] %d/%d problems", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kBarWidth - filled), '.').c_str(), done, total);
    if (done == total) std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}

}  // namespace

int run_check(const Arguments& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::optional<std::string> course;
    check::CheckOptions options;
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--seeds" || word == "--problem" || word == "--jobs") {
            if (i + 1 == args.size()) return usage(word + " needs a number");
            const std::string& value = args[++i];
            const std::optional<int> number =
                word == "--problem" ? whole_number(value, -32768, 32767) : whole_number(value, 1, word == "--jobs" ? 256 : 100000);
            if (!number) return usage("bad value \"" + value + "\" for " + word);
            if (word == "--seeds") options.seeds = *number;
            if (word == "--problem") options.problem = *number;
            if (word == "--jobs") options.jobs = *number;
        } else if (!word.empty() && word[0] == '-') {
            return usage("unknown option \"" + word + "\"");
        } else if (course) {
            return usage("unexpected argument \"" + word + "\"");
        } else {
            course = word;
        }
    }
    if (!course) return usage("");
    if (isatty(STDERR_FILENO)) options.progress = draw_progress;
    const check::CheckReport report = check::check_course(*course, options);
    for (const check::Finding& finding : report.findings)
        std::printf("%s\n", printable_message(check::format_finding(*course, finding)).c_str());
    std::printf("%s\n", check::format_summary(report).c_str());
    return report.count(check::Severity::error) > 0 ? 1 : 0;
}

}  // namespace qx::tool
