// Fuzzes the report composition driven by the print settings: an example test (the
// input's length chooses which), the input read as the info file (entries 0 to 60, then
// the start-up's repairs), and the report composed as the preview composes it and as the
// Word copy composes it (written as RTF).
#include <QTemporaryDir>

#include "exampledata.h"
#include "fuzzsupport.h"
#include "workspace/infofile.h"
#include "workspace/infotable.h"
#include "reportcompose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vkt::fuzz::ensureApplication("fuzz_report");
  static QTemporaryDir dir;
  auto ws = std::make_unique<vkt::Workspace>();
  vkt::examples::buildExample(*ws, int(size % vkt::examples::exampleList().size()));
  vkt::readInfoFile(*ws, vkt::fuzz::inputFile(data, size, "vktinfo.dat"));
  vkt::repairInfoTable(*ws);
  vkt::copyPageSetupValues(*ws);
  {
    vkt::ReportDocument preview;
    vkt::reporttool::composePreview(*ws, preview);
  }
  vkt::ReportDocument copy;
  vkt::reporttool::composeWordCopy(*ws, copy, dir.filePath(QStringLiteral("copy.rtf")));
  return 0;
}
