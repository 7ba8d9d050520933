// Every picture of each example file: written, read back, and kept for looking at when
// VKT_KEEP_PICTURES names a folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "commands/filecommands.h"
#include "pictures/form3.h"
#include "records/opendatafile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

// Both picture suffixes are drawn for each example file, so every picture exists in both kinds.
TEST(Form3Examples, EachPictureOfEachExample) {
  const QString keep = qEnvironmentVariable("VKT_KEEP_PICTURES");
  for (const char* name : {"self-balanced-SZ1.zph", "top-loaded-SY2.zph", "plate-PB1.zph", "legacy-SZ3.wrm"}) {
    FormFixture x;
    // The scripted prompter answers the open command's file question with this example's path.
    x.prompter.fileNames.push_back(QDir(QStringLiteral(VKT_EXAMPLES_DIR)).filePath(QString::fromLatin1(name)));
    form2::openFile_Click(x.f);
    ASSERT_FALSE(x.ws.dataFilePath.isEmpty()) << name;
    for (const char* suffix : {".emf", ".png"}) {
      QTemporaryDir dir;
      Form3 form3(x.ws);
      form3.pictureSuffix = QString::fromLatin1(suffix);
      // The stem is the name before its first dot plus a dash, e.g. "plate-PB1-" from
      // "plate-PB1.zph".
      const QString stem = QString::fromLatin1(name).section(u'.', 0, 0) + u'-';
      auto keepAs = [&](const QString& path, const char* kind) {
        // An ASSERT inside the lambda ends only this keepAs call, so the later pictures are still
        // drawn.
        ASSERT_FALSE(path.isEmpty()) << name << " " << kind;
        // Only PNG output is checked as a readable image.
        if (QString::fromLatin1(suffix) == QLatin1String(".png")) {
          EXPECT_FALSE(QImage(path).isNull()) << kind;
        }
        if (!keep.isEmpty())
          QFile::copy(path, QDir(keep).filePath(stem + QString::fromLatin1(kind) + QString::fromLatin1(suffix)));
      };
      keepAs(form3.plotQS1(dir.path()), "QS1");
      keepAs(form3.plotQS(dir.path()), "QS");
      keepAs(form3.plotSlogQ(dir.path()), "slgQ");
      keepAs(form3.plotSlogQ1(dir.path()), "dlgU");
      keepAs(form3.PlotSlogT(dir.path()), "slgt");
      keepAs(form3.PlotSlogT1(dir.path()), "dlgt");
      // With slgtOption 1 the same call draws another picture, kept as "st"; the option is then
      // reset for the next pass.
      x.ws.slgtOption = 1;
      keepAs(form3.PlotSlogT(dir.path()), "st");
      x.ws.slgtOption = 0;
      // Drawing pictures must not mark the data as changed.
      EXPECT_FALSE(x.ws.dataModified) << name;
    }
  }
}

}  // namespace
}  // namespace vkt
