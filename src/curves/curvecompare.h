#pragma once
// Curve comparison ("曲线对比"): reads the data file of a second test pile into
// bufferRecords and redraws the Q-s curve of the current test.
#include "workspace/form2.h"

namespace vkt::form2 {

// Handler of the chart item "曲线对比". Reads at most 3300 records of 311 bytes, ends the
// lists after the last one and redraws. A cancelled dialog changes nothing; a file that
// cannot be read is reported and leaves bufferRecords as it was.
void sba_Click(Form2& f);

}  // namespace vkt::form2
