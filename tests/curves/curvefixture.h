#pragma once
// What the curve panel tests share: the readers of a canvas's recorded calls, the test
// builder, the form fixture and the tolerance for drawn positions.
#include "curves/canvascalls.h"
#include "loadsteps/testbuilder.h"
#include "support/formfixture.h"

namespace vkt {

using testing::callsOfKind;
using testing::circlesAt;
using testing::hasLine;
using testing::printed;
using testing::TestBuilder;

// Tolerance for comparing drawn positions.
constexpr double kEps = 1e-4;

}  // namespace vkt
