// The session's shared part: built from the run's services, with the state file where the
// run's paths put it.
#include "shell/session_context.h"

#include "platform/errors.h"

namespace qx::shell {

SessionContext::SessionContext(const SessionServices& services)
    : SessionServices(services), state(services.paths.state_file, services.files) {}

// The run's exit ends the run itself; should it be missing or return, the exit is thrown here.
void SessionContext::end_run(int code) const {
    if (leave) leave(code);
    throw ProgramExit{code};
}

}  // namespace qx::shell
