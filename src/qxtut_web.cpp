// qxtut in the web page: the tutor, then the page is told how it ended, since the page, not a
// window, shows the end and offers a new start.
#include <emscripten.h>

#include "shell/tutor.h"

EM_JS(void, tell_page_ended, (int code), {
    if (Module['onEnded']) Module['onEnded'](code);
});

int main(int argc, char** argv) {
    const int code = qx::shell::run_qxtut(argc, argv);
    tell_page_ended(code);
    return code;
}
