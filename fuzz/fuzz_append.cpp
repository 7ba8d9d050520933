// Fuzzes the append of a data file: an example test in memory (the input's length chooses
// which), the input appended to it as the second data file under both file name endings,
// then the recompute, curve and table as the command leaves them.
#include "exampledata.h"
#include "fuzzsupport.h"
#include "commands/filecommands.h"
#include "loadsteps/tableviews.h"
#include "records/appendfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vkt::fuzz::ensureApplication("fuzz_append");
  static vkt::fuzz::Window w;
  const int examples = int(vkt::examples::exampleList().size());
  for (const char* name : {"a.zph", "a.wrm"}) {
    vkt::examples::buildExample(*w.ws, int(size % size_t(examples)));
    w.ws->gridView = 3;
    vkt::form2::souDat_Click(w.f);
    w.prompter.path = vkt::fuzz::inputFile(data, size, name);
    vkt::form2::APPFILE_Click(w.f);
    w.readGrid();
  }
  return 0;
}
