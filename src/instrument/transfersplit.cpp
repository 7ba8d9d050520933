#include "instrument/transfersplit.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

#include "curves/curvecommands.h"
#include "loadsteps/recompute.h"
#include "platform/numericrepair.h"
#include "platform/vbconv.h"
#include "records/opendatafile.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"

namespace vkt {

namespace {

// One pile of the main grid: its number and its first and last record (1 = row 0).
struct PileRange {
  int16_t number = 0;
  int first = 1;
  int last = 0;
};

// The pile number of a main-grid row, column 0, as a whole number; nothing for a cell
// that does not read as one (that row stays with the pile before it).
std::optional<int16_t> gridPileNumber(const Grid& g, int row) { return toInt16(g.text(row, 0).trimmed()); }

// The piles of the main grid: a new pile begins at each row whose number differs from
// the pile's. Grid row g stands for record g. Empty when the grid holds one pile number.
std::vector<PileRange> pileRanges(const Grid& g) {
  std::vector<PileRange> piles;
  const int rows = g.rows();
  int16_t current = gridPileNumber(g, 1).value_or(0);
  int start = 1;
  for (int r = 1; r < rows; ++r) {
    const auto n = gridPileNumber(g, r);
    if (!n || *n == current) continue;
    piles.push_back({current, start, r - 1});
    current = *n;
    start = r;
  }
  if (!piles.empty()) piles.push_back({current, start, rows - 1});
  return piles;
}

void copyRows(RecordTable<DataRecord>& to, const RecordTable<DataRecord>& from, int lastRow) {
  for (int r = 0; r <= lastRow; ++r) to[r] = from[r];
}

// Writes one pile file: the pile's rows moved to the top of bufferRecords under the
// test's header texts, the pile's header rows, the end markers after its last row;
// at least 72 records, and nothing after the marker row.
bool writePileFile(Workspace& ws, const PileRange& p, const QString& path, QString* error) {
  auto& buf = ws.bufferRecords;
  const auto& test = ws.testRecords;
  const int marker = std::min(p.last - p.first + 1, kLastRow);
  const int lastRow = std::max(71, marker);
  copyRows(buf, test, lastRow);
  for (int j = 0; j <= lastRow && j + p.first - 1 <= kLastRow; ++j) {
    DataRecord& row = buf[j];
    row = test[j + p.first - 1];
    row.hdrText = test[j].hdrText;
    row.hdrValue = test[j].hdrValue;
    row.hdrLongText = test[j].hdrLongText;
    row.hdrSnapshot = test[j].hdrSnapshot;
  }
  ws.pileSplit.startRecord = p.first;
  ws.pileSplit.endRecord = p.last;
  lssaveinfo(ws);
  buf[marker].readTime = kListEnd;
  buf[marker].rawTime = kListEnd;
  buf[0].lsMinutes = kLsListEnd;
  buf[0].hdrValue = buf[0].hdrSnapshot.str();
  return writeDataRecords(buf, path, 0, lastRow, error);
}

// Tables and curve after a split, and the caption of the whole-data file.
void showAfterSplit(Form2& f) {
  Workspace& ws = f.ws;
  ws.qsCurveShown = true;
  form2::souDat_Click(f);
  buildLoadSettlementList(ws);
  form2::hzcjB_Click(f);
  form2::showLoadSettlementList(f);
  ws.dataModified = true;
  f.caption = kProgramCaption + QStringLiteral("    ") + ws.dataFilePath;
}

}  // namespace

QString pileBaseName(const QString& wholeFile, int16_t firstPileNumber) {
  const QFileInfo info(wholeFile);
  const QString name = info.fileName();
  const QString stem = name.size() > 5 ? name.left(name.size() - 4) : QString::number(firstPileNumber);
  return QDir(info.absolutePath()).filePath(stem);
}

namespace form2 {

void tranSave(Form2& f) {
  Workspace& ws = f.ws;
  PileSplitState& split = ws.pileSplit;
  ws.transferSavePending = true;
  const int16_t firstPile = ws.pileInfo[0].pileNumber;
  split.multiplePilesFound = false;
  const int readings = std::min(ws.readingCount, int(ws.pileInfo.size()));
  for (int r = 1; r < readings; ++r)
    if (ws.pileInfo[size_t(r)].pileNumber != firstPile) split.multiplePilesFound = true;
  copyRows(ws.bufferRecords, ws.testRecords, kLastRow);
  split.startRecord = 1;
  split.wholeFile.clear();
  aSave_Click(f);
  ws.transferSavePending = false;
  copyRows(ws.bufferRecords, ws.testRecords, kLastRow);
  // Cancelled, declined or failed: nothing was saved, and the transfer stays in memory.
  if (split.wholeFile.isEmpty()) {
    split.multiplePilesFound = false;
    return;
  }
  split.baseName = pileBaseName(split.wholeFile, firstPile);
  if (!split.multiplePilesFound) {
    opys(f);
    return;
  }
  split.multiplePilesFound = false;
  if (f.ask(kSplitQuestion, kTitleInfo, MsgIcon::Critical, false) == MsgAnswer::No) {
    opys(f);
    return;
  }
  split.pileFiles.clear();
  const std::vector<PileRange> piles = pileRanges(f.fg2);
  if (piles.empty()) return;
  // The first pile file that could not be written is named in the message, with its cause.
  QString failedPath, cause;
  for (const PileRange& p : piles) {
    // The number is written in decimal digits only: the name stays in the folder.
    const QString path = split.baseName + QString::number(p.number) + kPileFileExtension;
    if (!mayWriteOver(f, path)) continue;
    QString why;
    if (writePileFile(ws, p, path, &why)) {
      split.pileFiles.push_back(path);
    } else if (failedPath.isEmpty()) {
      failedPath = path;
      cause = why;
    }
  }
  if (!failedPath.isEmpty()) f.prompter.message(saveFailedText(failedPath, cause), kTitleWarning, MsgIcon::Critical);
  f.dialogs.show(DialogId::Form12, false);
  showAfterSplit(f);
}

void opys(Form2& f) {
  Workspace& ws = f.ws;
  f.dialogs.close(DialogId::orm16);
  if (ws.dataFilePath.isEmpty()) return;
  if (readCurrentFormatFile(ws, ws.dataFilePath, true) < 0) return;
  restoreCoefficient(ws);
  restoreStandardSetting(ws);  // the standard code in memory stays as it is
  restoreGaugeSettings(ws);
  restorePlateArea(ws);
  restoreTestType(ws);
  ws.shownPileTest = ws.pileTest;
  if (ws.testRecords[0].lsMinutes.is(kLsListEnd)) buildLoadSettlementList(ws);
  souDat_Click(f);
  buildLoadSettlementList(ws);
  hzcjB_Click(f);
  showLoadSettlementList(f);
  ws.qsCurveShown = true;
  ws.newTest = false;
  MenuQScurve_Click(f);
  f.dialogs.close(DialogId::Form11);
  f.dialogs.show(DialogId::Form11, false);
}

}  // namespace form2
}  // namespace vkt
