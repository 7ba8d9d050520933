#include "print/printinfoform.h"

#include "print/infotable.h"

namespace vkt {

void PrintInfoForm::Form_Load() { applyLoadFallbacks(f_.ws); }

}  // namespace vkt
