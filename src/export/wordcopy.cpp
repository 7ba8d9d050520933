/*
 * Writes the print preview's report as an RTF copy. exportPreviewToWord picks and checks the
 * target path, then points the preview form's second document at it as an RTF export.
 * printShowWord composes the report there and calls finishWordCopy on the result, which centres
 * table cells and anchors each curve page's pictures into cells of that page's table. Afterwards
 * the export file is cleared and the outcome is reported.
 */
#include "export/wordcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "export/documentoutput.h"
#include "workspace/infotable.h"
#include "print/printforms.h"
#include "print/reportcomposer.h"
#include "report/curves/curvepages.h"

namespace vkt {

namespace {

// The Word-like cell `k` (from 1) of a table row: merged cells count once.
int visibleCellColumn(const ReportTable& t, int row, int k) {
  // Gives 0 when the row is outside the table or has fewer than k uncovered cells; e.g. with
  // column 2 covered by a merge, k = 2 yields column 3.
  if (row < 1 || row > t.rows) return 0;
  int seen = 0;
  for (int c = 1; c <= t.cols; ++c) {
    if (t.cell(row, c).covered) continue;
    if (++seen == k) return c;
  }
  return 0;
}

}  // namespace

void finishWordCopy(ReportDocument& doc, const WordCopyComposition& c, int layoutCode, bool reduced) {
  // Tables before the lowest curve-page table are the part tables; with no curve table, every
  // table counts as one.
  int firstCurveTable = int(doc.tables().size());
  for (const CurvePageTables& p : c.curvePages)
    if (p.table >= 0) firstCurveTable = std::min(firstCurveTable, p.table);
  for (int t = 0; t < firstCurveTable; ++t)
    for (int r = 1; r <= doc.tables()[size_t(t)].rows; ++r)
      doc.setLaidOutCellAlign(t, r, 1, ReportDocument::kAlignCentre);

  for (const CurvePageTables& p : c.curvePages) {
    if (p.table < 0) continue;
    const ReportTable& table = doc.tables()[size_t(p.table)];
    for (int r = 1; r <= table.rows; ++r)
      for (int col = 1; col <= table.cols; ++col)
        doc.setLaidOutCellAlign(p.table, r, col, ReportDocument::kAlignCentre);
    // Cells by the page's layout: (row, k-th cell of the row).
    std::vector<std::pair<int, int>> places = {{3, 1}};
    // Reduced pages with layout code 2 take three pictures, other reduced pages two, full pages
    // one.
    if (reduced) places = layoutCode == 2 ? std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {4, 1}}
                                         : std::vector<std::pair<int, int>>{{3, 1}, {4, 1}};
    size_t place = 0;
    // The page's pictures fill the places in block order; once all places are taken, any further
    // pictures are left where they flow.
    for (int b = 0; b < int(doc.blocks().size()) && place < places.size(); ++b) {
      const FlowBlock& block = doc.blocks()[size_t(b)];
      if (block.kind != FlowBlock::Picture || block.page != p.page) continue;
      const auto [row, k] = places[place++];
      doc.anchorPictureInCell(b, p.table, row, visibleCellColumn(table, row, k));
    }
  }
}

bool isFileFree(const QString& path) {
  const QFileInfo info(path);
  if (QFileInfo::exists(info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'))))
    return false;
  QFile file(path);
  // ExistingOnly makes the open fail instead of creating the file, so a path that does not exist
  // also reads as not free.
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
  file.close();
  return true;
}

QString wordCopyPath(const QString& chosen) {
  return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".rtf") : chosen;
}

bool exportPreviewToWord(Form2& f) {
  Workspace& ws = f.ws;
  QString defaultName;
  if (const QFileInfo data(ws.dataFilePath); !ws.dataFilePath.isEmpty() && data.exists()) {
    defaultName = data.fileName();
    // Drops the last four characters, e.g. "pile1.dat" gives "pile1".
    if (defaultName.size() >= 4) defaultName.chop(4);
  }
  const QString chosen = f.prompter.saveFileName(QStringLiteral("另存为"), kWordCopyFilter, 2, defaultName);
  if (chosen.isEmpty()) return false;
  const QString path = wordCopyPath(chosen);
  // The check uses the final path, since wordCopyPath may have added ".rtf" to the chosen name.
  if (QFileInfo::exists(path)) {
    if (f.ask(QStringLiteral("文件已存在！是否替换？"), QStringLiteral("提示！"), MsgIcon::Information, false) !=
        MsgAnswer::Yes)
      return false;
    if (!isFileFree(path)) {
      f.prompter.message(QStringLiteral("文件已经打开！请关闭后继续操作！"), QStringLiteral("vkt"), MsgIcon::None);
      return false;
    }
  }

  WaitCursor busy(*f.desktop);
  PrintForms& forms = printForms(f);
  PreviewForm& preview = forms.loadPreview();
  ReportDocument& vptemp = preview.vptemp;
  vptemp.setExportFormat(ReportDocument::kExportRtf);
  vptemp.setExportFile(path);
  const bool reduced = infoOn(ws, info::reducedCurves);
  const int layout = curveLayoutCode(ws).value_or(0);
  // The base margins are the document's design margins on every export (they never add
  // up over repeated exports). The curve pictures are drawn into the document itself, so
  // no picture file is written: nothing in a scratch folder can leave the copy without them.
  const WordCopyComposition c = printShowWord(
      ws, vptemp, BaseMargins{}, forms.drawingSurface(), QString(),
      [&](ReportDocument& doc, const WordCopyComposition& comp) { finishWordCopy(doc, comp, layout, reduced); });
  preview.partCount = c.partCount;
  // Cleared so that later output of the preview document does not go into this file.
  vptemp.setExportFile(QString());
  // The wait cursor ends before any message box is shown.
  busy.release();
  if (!c.written) {
    f.prompter.message(QStringLiteral("Word文件导出失败！") + QStringLiteral("\n") + QDir::toNativeSeparators(path) +
                           QStringLiteral("\n") + vptemp.lastError(),
                       kTitleWarning, MsgIcon::Exclamation);
    return false;
  }
  confirmWrittenDocument(f, path, QStringLiteral("Word文件导出结束！"), QStringLiteral("提示"), MsgIcon::Information);
  return true;
}

}  // namespace vkt
