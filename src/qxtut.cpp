// qxtut: the tutor. Its words are the mode words and "/" with a base name; "--version" alone
// is added, and prints the version instead of starting.
#include <cstdio>
#include <cstring>

#include "shell/tutor.h"
#include "shell/version.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("qxtut %s\n", qx::kVersion);
        return 0;
    }
    return qx::shell::run_qxtut(argc, argv);
}
