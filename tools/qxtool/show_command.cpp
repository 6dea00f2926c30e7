// qxtool show [FILE]: prints what a state file holds, one KEY=VALUE a line: the header's fields,
// then each problem's progress and its record's variables.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "commands.h"
#include "lang/variable_store.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "store/course_fingerprint.h"
#include "store/state_file.h"
#include "store/test_file.h"

namespace qx::tool {

namespace {

using namespace store::header_field;

void print(const std::string& key, const std::string& value) {
    std::printf("%s=%s\n", key.c_str(), value.c_str());
}

std::string text_of(const store::StateHeader& header, std::size_t offset, std::size_t size) {
    return platform::escape_text(header.text(offset, size));
}

std::string flag_of(const store::StateHeader& header, std::size_t offset) {
    const char flag = static_cast<char>(header.bytes[offset]);
    return platform::escape_text(flag == 0 ? std::string() : std::string(1, flag));
}

void print_header(const store::StateHeader& header) {
    print("minutes", std::to_string(header.minutes()));
    print("seconds", std::to_string(header.seconds_used()));
    print("mark", std::to_string(header.mark()));
    print("result", std::to_string(header.result()));
    print("id", text_of(header, kId, 10));
    print("student", text_of(header, kStudent, 80));
    print("tutorial", text_of(header, kTutorial, 80));
    print("spec", text_of(header, kSelection, 255));
    print("calculator", flag_of(header, kCalculator));
    print("grapher", flag_of(header, kGrapher));
    print("help", flag_of(header, kHelp));
    print("date", text_of(header, kDate, 21));
    print("count", std::to_string(header.count()));
    const std::uint64_t course = header.course_fingerprint();
    print("course", course == store::kNoFingerprint ? "" : format_text("%016llx", static_cast<unsigned long long>(course)));
    print("virtual_clock", store::sat_with_virtual_clock(header) ? "1" : "0");
}

void print_problem(store::StateFile& state, int k) {
    const store::StateHeader& header = state.header();
    const std::string prefix = "problem." + std::to_string(k) + ".";
    print(prefix + "tries", std::to_string(header.tries(k)));
    print(prefix + "score", std::to_string(header.score(k)));
    const char part = static_cast<char>(header.part(k));
    print(prefix + "part", platform::escape_text(part == 0 ? std::string() : std::string(1, part)));
    print(prefix + "key", std::to_string(header.key(k)));
    print(prefix + "rotation", std::to_string(header.rotation(k)));
    auto block = std::make_unique<lang::VariableStore>();
    state.set_current_problem(k);
    state.load_problem(*block);
    const std::string variables = lang::list_variables(*block);
    std::size_t start = 0;
    while (start < variables.size()) {
        const std::size_t end = variables.find('\n', start);
        std::printf("record.%d.%s\n", k, variables.substr(start, end - start).c_str());
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace

int run_show(const Arguments& args) {
    if (args.size() > 1) {
        std::fputs("usage: qxtool show [FILE]\n", stderr);
        return 2;
    }
    const std::string path = args.empty() ? "tutorial.fil" : args[0];
    std::error_code unreadable;
    if (!std::filesystem::is_regular_file(path, unreadable)) throw FatalError(format_text("Cannot open %s.", path.c_str()));
    // Any file could be laid over a header's fields; only whole slots holding the records
    // their header counts make a state file.
    const platform::FileContents contents =
        platform::read_whole_file(platform::system_files(), path, store::kMaxStateFileSize);
    using Status = platform::FileContents::Status;
    if (contents.status == Status::cannot_open || contents.status == Status::read_failed)
        throw FatalError(format_text("Cannot open %s.", path.c_str()));
    if (contents.status != Status::read || !store::complete_state_image(contents.bytes))
        throw FatalError(format_text("%s is not a state file.", path.c_str()));
    store::StateFile state(path);
    state.count_records();
    print_header(state.header());
    for (int k = 1; k < state.record_count(); ++k) print_problem(state, k);
    return 0;
}

}  // namespace qx::tool
