// qxtool compile FILE: not available until the algorithm language compiler exists.
#include <cstdio>

#include "commands.h"

namespace qx::tool {

int run_compile(const Arguments&) {
    std::fputs("qxtool compile: the compiler is not built yet\n", stderr);
    return 1;
}

}  // namespace qx::tool
