// qxtut: the tutor.
#include "shell/tutor.h"

int main(int argc, char** argv) {
    return qx::shell::run_qxtut(argc, argv);
}
