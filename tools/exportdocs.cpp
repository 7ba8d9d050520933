// Writes the Word report and the Excel workbook of a data file, for looking at them in
// a word processor or spreadsheet:  vkt_exportdocs DATAFILE OUTDIR [FLAGS]
// FLAGS: eleven digits for the export selection (default 01111000000).
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "export/excelexport.h"
#include "export/reportpictures.h"
#include "export/wordreport.h"
#include "records/opendatafile.h"
#include "workspace/dialoghost.h"
#include "toolprompter.h"
#include "workspace/form2.h"
#include "workspace/workspace.h"
#include "platform/heappolicy.h"

int main(int argc, char** argv) {
  vkt::useLargeBlockHeap();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: vkt_exportdocs DATAFILE OUTDIR [FLAGS]\n");
    return 2;
  }
  const QString dataFile = QString::fromLocal8Bit(argv[1]);
  const QDir out(QString::fromLocal8Bit(argv[2]));
  const QByteArray flagText = argc > 3 ? QByteArray(argv[3]) : QByteArray("01111000000");
  auto ws = std::make_unique<vkt::Workspace>();
  vkt::ToolPrompter prompter(dataFile);
  vkt::DialogHost dialogs;
  vkt::Form2 f(*ws, prompter, dialogs);
  vkt::form2::openFile_Click(f);
  if (ws->dataFilePath.isEmpty()) return 1;
  vkt::PictureFlags flags{};
  for (int i = 0; i < 11 && i < flagText.size(); ++i) flags[size_t(i)] = flagText[i] == '1';
  QTemporaryDir pictures;
  vkt::writeReportPictures(*ws, pictures.path());
  const QString base = QFileInfo(dataFile).completeBaseName();
  QString error;
  const vkt::WordDocument doc =
      vkt::buildWordReport(*ws, flags, vkt::projectTextsFromHeaderRows(*ws), pictures.path());
  if (!doc.save(out.filePath(base + ".docx"), &error)) std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
  if (!vkt::buildExcelWorkbook(*ws, flags).save(out.filePath(base + ".xlsx"), &error))
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
  return 0;
}
