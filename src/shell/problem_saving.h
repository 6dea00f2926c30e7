// Keeping the open problem in the state file: its record saved with the header, and in test
// mode the time used counted into the header to the second, with the test ended when its
// time is up.
#pragma once

#include "shell/session_context.h"

namespace qx::shell {

// Writes the header back, and with it the open problem's record while a tutorial is open.
void write_header(SessionContext& session);
// Called whenever no key is waiting: counts the time, and in a test under way saves it.
void tick_timer(SessionContext& session);
// In test mode a problem tried twice is not graded again.
bool graded_twice_in_test(const SessionContext& session);

}  // namespace qx::shell
