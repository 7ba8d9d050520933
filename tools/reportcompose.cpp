/*
 * Runs the command-line tools behind the example writer, the PDF report and the document export.
 * Each run* function parses its arguments, and answerUsage first handles a help request or a
 * refused command line. Otherwise the function works on a fresh Workspace. runReportPdf and
 * runExportDocs open the data file with the program's own open command, on a Form2 whose
 * ToolPrompter is built with that file's path. They then compose a PDF (and optionally an RTF Word
 * copy), or a Word report and an Excel workbook. Messages are appended to out and err for the
 * caller to print.
 */
#include "reportcompose.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "commands/filecommands.h"
#include "export/excelexport.h"
#include "export/reportpictures.h"
#include "export/wordcopy.h"
#include "export/wordreport.h"
#include "workspace/infofile.h"
#include "records/opendatafile.h"
#include "report/curves/curvepages.h"
#include "exampledata.h"
#include "toolargs.h"
#include "toolprompter.h"
#include "workspace/dialoghost.h"
#include "workspace/form2.h"

#include "documents/drawsurface.h"
#include "workspace/infotable.h"
#include "print/reportcomposer.h"
#include "report/reportparts.h"
#include "report/tables/pageframe.h"

namespace vkt::reporttool {

// applyPrintDefaults runs first, so any entry not set below takes its default value. Every one of
// the 13 table, curve and header switches is then turned on. Pages are set to format "3", position
// "2" and scope "0", and all seven sign-off flags become '1'.
void fullReportSettings(Workspace& ws) {
  applyPrintDefaults(ws);
  for (InfoKey k : {info::printRecordTable, info::printSummaryTable, info::printAnchorTable,
                    info::printLoadSettlementTable, info::printRawTable, info::printConversionTable,
                    info::printEquipmentTable, info::printQsCurve, info::printSlgtSlgQCurves, info::printConvertedCurve,
                    info::printSlgtCurve, info::printHeader, info::headerCentred})
    setInfo(ws, k, QStringLiteral("1"));
  setInfo(ws, info::pageNumberFormat, QStringLiteral("3"));
  setInfo(ws, info::pageNumberPosition, QStringLiteral("2"));
  setInfo(ws, info::pageNumberScope, QStringLiteral("0"));
  setInfo(ws, info::signOffFlags, QStringLiteral("1111111"));
}

// The header text becomes the report title followed by "报告".
void titleHeader(Workspace& ws) { setInfo(ws, info::headerText, reportTitle(ws) + QStringLiteral("报告")); }

// The report is composed into doc on a local drawing surface, starting from page index 0.
void composePreview(Workspace& ws, ReportDocument& doc) {
  DrawSurface surface;
  int pageIndex = 0;
  buildPreview(ws, doc, marginsOf(doc), pageIndex, surface);
}

// The export file and RTF format are set on doc before composing. The reduced-curves switch and
// the curve layout (0 when curveLayoutCode gives none) are read once and captured for
// finishWordCopy. The result is only whether the copy was written.
bool composeWordCopy(Workspace& ws, ReportDocument& doc, const QString& rtfPath) {
  doc.setExportFile(rtfPath);
  doc.setExportFormat(ReportDocument::kExportRtf);
  DrawSurface surface;
  const bool reduced = infoOn(ws, info::reducedCurves);
  const int layout = curveLayoutCode(ws).value_or(0);
  return printShowWord(ws, doc, marginsOf(doc), surface, QString(),
                       [&](ReportDocument& d, const WordCopyComposition& c) { finishWordCopy(d, c, layout, reduced); })
      .written;
}

}  // namespace vkt::reporttool

namespace vkt::reporttool {

// Checks, in this order, that the path exists, is a regular file and opens for reading. The first
// failing check gives the message, and an empty string means the file is usable.
QString inputProblem(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return QStringLiteral("no such file");
  if (!info.isFile()) return QStringLiteral("not a regular file");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("not readable (%1)").arg(file.errorString());
  return {};
}

namespace {

// The data file opened by the program's own open command in the main window's model;
// false (with the cause in `err`) when the file cannot be read or the open refused it.
bool openDataFile(Form2& f, const QString& path, QStringList& err) {
  if (const QString problem = inputProblem(path); !problem.isEmpty()) {
    err << QStringLiteral("cannot open %1: %2").arg(path, problem);
    return false;
  }
  // openFile_Click takes no path. The callers build the form's ToolPrompter with this same path,
  // and success is judged by whether the open set dataFilePath.
  form2::openFile_Click(f);
  if (f.ws.dataFilePath.isEmpty()) {
    err << QStringLiteral("cannot open %1: not a data file the program reads").arg(path);
    return false;
  }
  return true;
}

}  // namespace

int runMakeExamples(const QStringList& args, QStringList& out, QStringList& err) {
  const QStringList usage = {QStringLiteral("usage: vkt_makeexamples [FOLDER]"),
                             QStringLiteral("Writes the example data files into FOLDER (default: examples).")};
  const ToolArgs parsed = parseToolArgs(args);
  // A non-negative status means the usage or a refusal of the command line has already been
  // reported.
  if (const int status = answerUsage(parsed, usage, out, err); status >= 0) return status;
  const QString dir = parsed.positional.value(0, QStringLiteral("examples"));
  // mkpath succeeds when the folder already exists, so an existing examples folder is reused.
  if (!QDir().mkpath(dir)) {
    err << QStringLiteral("cannot create %1").arg(dir);
    return 1;
  }
  // writeExampleFiles stops at the first file it cannot write and returns an empty list, so either
  // every path is printed or none is.
  const std::vector<QString> written = examples::writeExampleFiles(dir);
  if (written.empty()) {
    err << QStringLiteral("writing the examples into %1 failed").arg(dir);
    return 1;
  }
  for (const QString& path : written) out << QDir::toNativeSeparators(path);
  return 0;
}

int runReportPdf(const QStringList& commandLine, QStringList& out, QStringList& err) {
  const QStringList usage = {
      QStringLiteral("usage: vkt_reportpdf DATAFILE OUT.pdf [--rtf OUT.rtf] [--info vktinfo.dat]"),
      QStringLiteral("Composes the report of DATAFILE into OUT.pdf and, with --rtf, its Word copy; without"),
      QStringLiteral("--info every table part is printed and every page numbered.")};
  const ToolArgs parsed = parseToolArgs(commandLine, {QStringLiteral("--rtf"), QStringLiteral("--info")});
  if (const int status = answerUsage(parsed, usage, out, err); status >= 0) return status;
  const QStringList& args = parsed.positional;
  // Fewer than two positional arguments give status 2 with the usage line, unlike the other
  // failures, which give status 1.
  if (args.size() < 2) {
    err << usage.first();
    return 2;
  }
  const QString rtf = parsed.values.value(QStringLiteral("--rtf"));
  const QString infoFile = parsed.values.value(QStringLiteral("--info"));
  auto ws = std::make_unique<Workspace>();
  if (!infoFile.isEmpty()) {
    if (const QString problem = inputProblem(infoFile); !problem.isEmpty()) {
      err << QStringLiteral("cannot read %1: %2").arg(infoFile, problem);
      return 1;
    }
    if (!readInfoFile(*ws, infoFile)) {
      err << QStringLiteral("cannot read %1").arg(infoFile);
      return 1;
    }
    // The info file is repaired before the load fallbacks apply, so values already set at start-up
    // stand and the fallbacks do not replace them.
    repairInfoTable(*ws);
    applyLoadFallbacks(*ws);
  } else {
    fullReportSettings(*ws);
  }
  ToolPrompter prompter(args[0]);
  DialogHost dialogs;
  Form2 f(*ws, prompter, dialogs);
  if (!openDataFile(f, args[0], err)) return 1;
  // Only the full settings get the title header. It is set after the open so the title comes from
  // the opened file's workspace rather than the empty one.
  if (infoFile.isEmpty()) titleHeader(*ws);

  ReportDocument doc;
  composePreview(*ws, doc);
  QString error;
  // The page count is reported only after the PDF was written. An RTF failure after this still
  // returns 1, even though the PDF exists.
  if (!doc.writePdf(args[1], &error)) {
    err << QStringLiteral("cannot write %1: %2").arg(args[1], error);
    return 1;
  }
  out << QStringLiteral("%1: %2 pages").arg(args[1]).arg(doc.pageCount());
  if (!rtf.isEmpty()) {
    ReportDocument word;
    if (!composeWordCopy(*ws, word, rtf)) {
      err << QStringLiteral("cannot write %1: %2").arg(rtf, word.lastError());
      return 1;
    }
    out << QStringLiteral("%1: %2 pages").arg(rtf).arg(word.pageCount());
  }
  return 0;
}

int runExportDocs(const QStringList& commandLine, QStringList& out, QStringList& err) {
  const QStringList usage = {
      QStringLiteral("usage: vkt_exportdocs DATAFILE OUTDIR [FLAGS]"),
      QStringLiteral("Writes the Word report and the Excel workbook of DATAFILE into OUTDIR; FLAGS are eleven"),
      QStringLiteral("digits for the export selection (default 01111000000).")};
  const ToolArgs parsed = parseToolArgs(commandLine);
  if (const int status = answerUsage(parsed, usage, out, err); status >= 0) return status;
  const QStringList& args = parsed.positional;
  if (args.size() < 2) {
    err << usage.first();
    return 2;
  }
  const QString dataFile = args[0];
  const QDir outDir(args[1]);
  // Without a third argument the selection is "01111000000", which turns on flags 1 to 4.
  const QString flagText = args.size() > 2 ? args[2] : QStringLiteral("01111000000");
  auto ws = std::make_unique<Workspace>();
  ToolPrompter prompter(dataFile);
  DialogHost dialogs;
  Form2 f(*ws, prompter, dialogs);
  // The data file is opened before the output folder is checked, so a bad data file is reported
  // even when the folder is also missing.
  if (!openDataFile(f, dataFile, err)) return 1;
  if (!QFileInfo(args[1]).isDir()) {
    err << QStringLiteral("cannot write into %1: no such folder").arg(args[1]);
    return 1;
  }
  PictureFlags flags{};
  // Only a '1' turns a flag on, and anything else leaves it off. A shorter text leaves the
  // remaining flags off, because flags starts zeroed: "0111" sets flags 1 to 3.
  for (int i = 0; i < 11 && i < flagText.size(); ++i) flags[size_t(i)] = flagText[i] == QLatin1Char('1');
  const QString base = QFileInfo(dataFile).completeBaseName();
  int status = 0;
  QString error;
  const QString docx = outDir.filePath(base + QStringLiteral(".docx"));
  // The curve pictures go into a scratch folder of the program's, as the program's own
  // export does; a report whose pictures cannot be written is not written.
  PictureFolder pictures;
  // Pictures are needed only when flag 2, 3 or 4 is on. If writing them fails, the Word report is
  // skipped, but the workbook is still tried.
  const bool curves = flags[2] == 1 || flags[3] == 1 || flags[4] == 1;
  if (curves && !writeReportPictures(*ws, pictures, docx, &error)) {
    err << QStringLiteral("cannot write %1: %2").arg(docx, error);
    status = 1;
  } else if (const WordDocument word = buildWordReport(*ws, flags, projectTextsOfForm(f), pictures.path());
             word.save(docx, &error)) {
    out << docx;
  } else {
    err << QStringLiteral("cannot write %1: %2").arg(docx, error);
    status = 1;
  }
  const QString xlsx = outDir.filePath(base + QStringLiteral(".xlsx"));
  // The error is cleared so that a workbook failure does not report a message left over from the
  // Word report.
  error.clear();
  if (buildExcelWorkbook(*ws, flags).save(xlsx, &error)) {
    out << xlsx;
  } else {
    err << QStringLiteral("cannot write %1: %2").arg(xlsx, error);
    status = 1;
  }
  // Status is 1 if either file failed, and 0 only when both the .docx and the .xlsx were saved.
  return status;
}

}  // namespace vkt::reporttool
