// The session's shared part: built from the run's services, with the state file where the
// run's paths put it.
#include "shell/session_context.h"

#include "platform/errors.h"

namespace qx::shell {

SessionContext::SessionContext(const SessionServices& services)
    : platform(services.platform),
      screen(services.screen),
      flags(services.flags),
      paths(services.paths),
      store(services.store),
      random(services.random),
      leave_run(services.leave),
      state(services.paths.state_file, services.files) {}

// The run's exit does not return; without one (a test's session) the exit is thrown here.
void SessionContext::leave(int code) const {
    if (leave_run) leave_run(code);
    throw ProgramExit{code};
}

}  // namespace qx::shell
