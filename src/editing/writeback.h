#pragma once
// Writing the edited data record table in fg2 back to the reading list.
#include "mainwindow/form2.h"

namespace vkt::form2 {

void savejlb(Form2& f);

}  // namespace vkt::form2
