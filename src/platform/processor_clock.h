// The processor clock that bounds a run of an algorithm: time the program spent computing,
// not time that passed, so that a busy machine or a waiting student does not stop a run.
#pragma once

namespace qx::platform {

// Seconds of processor time the calling thread has used so far (the whole program's where
// threads cannot be told apart). Only the difference between two readings means anything.
// Each reading costs about as much as a few hundred loop passes of an algorithm.
double processor_seconds();

}  // namespace qx::platform
