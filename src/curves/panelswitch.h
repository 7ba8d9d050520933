#pragma once
// The curve panel switch of the chart menu ("关闭曲线" / "打开曲线").
#include "workspace/form2.h"

namespace vkt::form2 {

// Closes the curve panel (clears it, disables the Q-s, s-lgQ and s-lgt items and
// buttons 11 to 13) or opens it again (enables them and redraws the Q-s or the
// s-lgt/s-lgQ curves named by the shown flags). The panel title is emptied either way.
void CLOSECURVE_Click(Form2& f);

}  // namespace vkt::form2
