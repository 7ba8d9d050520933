#pragma once
// A fingerprint of everything the load-settlement list and the point arrays are built
// from and into, so that a rebuild over an unchanged state is skipped: a command that
// calls another command that rebuilds does the work once.
#include <cstdint>

#include "workspace/workspace.h"

namespace vkt {

uint64_t listFingerprint(const Workspace& ws);

}  // namespace vkt
