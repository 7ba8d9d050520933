#include "export/reportpictures.h"

#include <QDir>
#include <QFile>

#include "export/wordreport.h"
#include "pictures/form3.h"

namespace vkt {

namespace {
const QString kPictureFolderPrefix = QStringLiteral("vkt-pictures");
}  // namespace

PictureFolder::PictureFolder() : ScratchFolder(QDir::tempPath(), kPictureFolderPrefix) {}

void removeStalePictureFolders() { removeStaleScratchFolders(QDir::tempPath(), kPictureFolderPrefix); }

void writeReportPictures(Workspace& ws, const QString& folder) {
  Form3 form3(ws);
  form3.plotQS1(folder);
  form3.plotSlogQ(folder);
  // With the s-t option the window draws the s-t picture in place of the s-lgt one: the
  // report's s-lgt place shows what the window drew.
  const QString slgt = form3.PlotSlogT(folder);
  const QString expected = QDir(folder).filePath(kSlgtPicture);
  if (!slgt.isEmpty() && slgt != expected) {
    QFile::remove(expected);
    QFile::rename(slgt, expected);
  }
}

}  // namespace vkt
