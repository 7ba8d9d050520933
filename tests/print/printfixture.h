#pragma once
// A main-window model with one of the example data files open and the print settings as
// start-up and the print-settings form's load leave them.
#include <QDir>

#include "commands/filecommands.h"
#include "workspace/infotable.h"
#include "records/opendatafile.h"
#include "support/formfixture.h"

namespace vkt {

inline QString examplePath(const char* name) {
  return QDir(QStringLiteral(VKT_EXAMPLES_DIR)).filePath(QString::fromLatin1(name));
}

// The example whose settlements are read by the pile-top gauges 5# to 8#.
inline const char* const kPileTopExample = "pile-top-SY4.zph";

inline const char* const kExampleFiles[] = {"self-balanced-SZ1.zph", "top-loaded-SY2.zph", "plate-PB1.zph",
                                            "legacy-SZ3.wrm", "pile-top-SY4.zph"};

struct PrintFixture : FormFixture {
  PrintFixture() {
    repairInfoTable(ws);
    applyLoadFallbacks(ws);
  }
  // Opens an example; false when it could not be opened.
  bool open(const char* name) {
    prompter.fileNames.push_back(examplePath(name));
    form2::openFile_Click(f);
    prompter.log.clear();
    return !ws.dataFilePath.isEmpty();
  }
  void set(InfoKey key, const char* text) { setInfo(ws, key, QString::fromUtf8(text)); }
  // Every table part and curve page off.
  void allPartsOff() {
    for (InfoKey k : {info::printRecordTable, info::printSummaryTable, info::printAnchorTable,
                      info::printLoadSettlementTable, info::printRawTable, info::printConversionTable,
                      info::printEquipmentTable, info::printQsCurve, info::printSlgtSlgQCurves,
                      info::printConvertedCurve, info::printSlgtCurve, info::reducedCurves, info::printUpliftCurves})
      setInfo(ws, k, QStringLiteral("0"));
  }
};

}  // namespace vkt
