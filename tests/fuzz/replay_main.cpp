// The replay driver: feeds every file of the folders and files named on the command line, in
// name order, to the target's entry function, once each, as the fuzzing engine would. Built
// with any compiler, so that a corpus stays an ordinary test where no fuzzing engine exists. A
// crash or a sanitizer report ends the run with the failing file named just before it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

std::vector<std::filesystem::path> inputs_of(const std::filesystem::path& place) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(place)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(place))
            if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
        files.push_back(place);
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    // The whole list is made first: a target may change the working folder.
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path& file : inputs_of(std::filesystem::absolute(argv[i]))) files.push_back(file);
    }
    std::size_t replayed = 0;
    {
        for (const std::filesystem::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::fprintf(stderr, "replaying %s\n", file.c_str());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fputs("no input to replay\n", stderr);
        return 1;
    }
    std::printf("replayed %zu inputs\n", replayed);
    return 0;
}
