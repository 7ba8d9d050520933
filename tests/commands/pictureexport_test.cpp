/*
 * Tests picture export of the load-settlement curve. proposedPictureName suggests a name from the
 * data file path, and drawQsCurve records its drawing calls in a VectorPicture so the tests can
 * match them as text. savePicture writes that picture as JPEG, BMP, EMF or WMF, and the tests
 * check the structure of each file and that a failed write leaves an existing file unchanged.
 * form2::genbmp_Click ties these together through a scripted prompter: it asks for a name, asks
 * before overwriting, saves the picture and reports the result.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstring>

#include <uemf_safe.h>

#include "commands/pictureexport.h"
#include "report/curves/curvedrawings.h"
#include "loadsteps/recompute.h"
#include "loadsteps/testbuilder.h"
#include "support/filesizelimit.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::TestBuilder;

// memcpy copies the four bytes in host order and needs no alignment; the caller keeps at + 4
// within b.
uint32_t le32(const QByteArray& b, int at) {
  uint32_t v = 0;
  std::memcpy(&v, b.constData() + at, 4);
  return v;
}

uint16_t le16(const QByteArray& b, int at) {
  uint16_t v = 0;
  std::memcpy(&v, b.constData() + at, 2);
  return v;
}

// Two load steps of 1000 and 2000 with one reading each, on gauges 1# to 4#. rebuildListAndPoints
// must run afterwards, because it fills the downward and upward point arrays that drawQsCurve
// plots.
void buildPileTest(Workspace& ws) {
  ws.gaugeSelected = {1, 1, 1, 1, 0, 0, 0, 0};
  TestBuilder(ws)
      .step(1000).reading("08:00", {1, 1, -0.5f, -0.5f}, 1000)
      .step(2000).reading("08:10", {3, 3, -1, -1}, 2000)
      .finish();
  rebuildListAndPoints(ws);
}

// Only a dot inside the last path component counts, and not a leading or trailing one. So
// "pile.b.zph" keeps "pile.b", "a.dir/p12" keeps "p12", and ".zph" and "p12." stay whole.
TEST(PictureName, StripsOnlyARealExtension) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"D:\\试验\\桩1.zph", "桩1"},   {"C:\\data\\pile.b.zph", "pile.b"}, {"C:\\data\\p12", "p12"},
      {"/home/u/tests/s3.vkt", "s3"}, {"/home/u/a.dir/p12", "p12"},        {"/home/u/.zph", ".zph"},
      {"/home/u/p12.", "p12."},       {"p.JPEG", "p"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(proposedPictureName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
}

// A load label L sits at x = 100 + 200·L/loadScale, so with scale 200 label 400 is at x 500. A
// settlement label s sits 15 above its tick at 465 ∓ 110·s/settlementScale: 1.00 downward gives
// 355 + 15 = 370, and 4.00 upward gives 905 + 15 = 920.
TEST(QsPicture, FrameLabelsAndDefaultUnits) {
  Workspace ws;
  VectorPicture d;
  drawQsCurve(ws, d);
  EXPECT_EQ(ws.loadScale, 200);
  EXPECT_EQ(ws.settlementScale, 1);
  const QStringList& c = d.calls();
  EXPECT_TRUE(c.contains(QStringLiteral("frame -250 1300 1400 -1400")));
  EXPECT_TRUE(c.contains(QStringLiteral("text 500 1160 45 Q-s 曲线")));
  EXPECT_TRUE(c.contains(QStringLiteral("text 160 1020 30 s(mm)")));
  EXPECT_TRUE(c.contains(QStringLiteral("text 1090 510 30 Q(kN)")));
  for (int i : {200, 400, 600, 800}) EXPECT_TRUE(c.contains(QStringLiteral("text %1 435 30 %2").arg(100 + i).arg(i)));
  EXPECT_TRUE(c.contains(QStringLiteral("text 50 370 30 1.00")));   // below the load axis
  EXPECT_TRUE(c.contains(QStringLiteral("text 50 920 30 4.00")));   // above it
  EXPECT_TRUE(c.contains(QStringLiteral("line 100 465 1070 465")));
  EXPECT_TRUE(c.contains(QStringLiteral("line 300 465 300 480")));   // major load tick
  EXPECT_TRUE(c.contains(QStringLiteral("line 140 465 140 474")));   // minor load tick
  int circles = 0;
  for (const QString& s : c) circles += s.startsWith(QStringLiteral("circle"));
  EXPECT_EQ(circles, 0);  // no data file: no curve
}

// With loadScale 500, label 2000 lands at 100 + 200·2000/500 = 900. With settlementScale 2.5,
// label 10.00 lands at 465 − 110·10/2.5 + 15 = 40.
TEST(QsPicture, PlateTestAndUserUnits) {
  Workspace ws;
  ws.pileTest = false;
  ws.loadScale = 500;
  ws.settlementScale = 2.5;
  VectorPicture d;
  drawQsCurve(ws, d);
  EXPECT_TRUE(d.calls().contains(QStringLiteral("text 500 1160 45 p-s 曲线")));
  EXPECT_TRUE(d.calls().contains(QStringLiteral("text 1090 510 30 p(kPa)")));
  EXPECT_TRUE(d.calls().contains(QStringLiteral("text 900 435 30 2000")));
  EXPECT_TRUE(d.calls().contains(QStringLiteral("text 50 40 30 10.00")));
}

TEST(QsPicture, CurvesPerGroupInUse) {
  Workspace ws;
  buildPileTest(ws);
  ws.loadScale = 500;
  ws.settlementScale = 1;
  VectorPicture d;
  drawQsCurve(ws, d);
  const auto& down = ws.downwardStepPoints;
  // The first downward point is at x = 100 + 200·1000/500 = 500. Its y falls below the axis by 110
  // mm-units per millimetre of settlement.
  const double x0 = 100 + 200 * 1000 / 500.0, y0 = 465 - 110 * double(down[0].cumulativeSettlement);
  EXPECT_TRUE(d.calls().contains(QStringLiteral("line 100 465 %1 %2").arg(x0).arg(y0)));
  EXPECT_TRUE(d.calls().contains(QStringLiteral("circle %1 %2 5").arg(x0).arg(y0)));
  // Upward settlement is drawn above the load axis, which is why it adds to 465 and uses a dashed
  // line.
  const double u0 = 465 + 110 * double(ws.upwardStepPoints[0].cumulativeSettlement);
  EXPECT_TRUE(d.calls().contains(QStringLiteral("line 100 465 %1 %2 dash").arg(x0).arg(u0)));
  // Upward gauges not in use: no dashed curve.
  ws.gaugeSelected = {1, 1, 0, 0, 0, 0, 0, 0};
  VectorPicture e;
  drawQsCurve(ws, e);
  EXPECT_FALSE(e.calls().contains(QStringLiteral("line 100 465 %1 %2 dash").arg(x0).arg(u0)));
}

// Each test gets a temporary folder and the built pile test, drawn once into d before the test
// body runs.
class PictureFiles : public ::testing::Test {
 protected:
  FormFixture x;
  VectorPicture d;
  void SetUp() override {
    buildPileTest(x.ws);
    drawQsCurve(x.ws, d);
  }
};

TEST_F(PictureFiles, RasterFilesReadBack) {
  for (const char* name : {"q.JPEG", "q.jpg", "q.BMP"}) {
    const QString path = x.path(QString::fromLatin1(name));
    ASSERT_TRUE(savePicture(d, path)) << name;
    const QImage image = QImageReader(path).read();
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(image.size(), QSize(VectorPicture::kWidth, VectorPicture::kHeight));
    // JPEG and jpg both yield "jpeg", whatever the case of the extension.
    EXPECT_EQ(QImageReader::imageFormat(path), QByteArray(QString::fromLatin1(name).endsWith(QStringLiteral("BMP")) ? "bmp" : "jpeg"));
    // Something dark was drawn on the white picture: the load axis at y = 465.
    const int y = int(d.deviceY(465));
    bool dark = false;
    // Looks for a dark pixel within two rows of the axis at load x 600, which allows for rounding
    // in the device mapping.
    for (int dy = -2; dy <= 2 && !dark; ++dy) dark = qGray(image.pixel(int(d.deviceX(600)), y + dy)) < 128;
    EXPECT_TRUE(dark) << name;
  }
}

TEST_F(PictureFiles, EmfHasHeaderSignatureAndEnd) {
  const QString path = x.path(QStringLiteral("q.EMF"));
  ASSERT_TRUE(savePicture(d, path));
  const QByteArray b = FormFixture::readAll(path);
  ASSERT_GT(b.size(), 1000);
  EXPECT_EQ(le32(b, 0), 1u);                       // EMR_HEADER
  // The signature is at offset 40 of the header record, the byte count at 48 and the record count
  // at 52.
  EXPECT_EQ(b.mid(40, 4), QByteArray(" EMF"));     // signature
  EXPECT_EQ(le32(b, 48), uint32_t(b.size()));      // nBytes
  // The end record is 20 bytes long, so its type sits 20 bytes before the end of the file.
  EXPECT_EQ(le32(b, b.size() - 20), 14u);          // EMR_EOF closes the file
  // The Chinese title is stored as UTF-16.
  const QString title = QStringLiteral("Q-s 曲线");
  const QByteArray utf16(reinterpret_cast<const char*>(title.utf16()), title.size() * 2);
  EXPECT_TRUE(b.contains(utf16));
  // Every record is whole and safe to read, and their count is the header's.
  uint32_t records = 0, lastType = 0;
  int at = 0;
  while (at + 8 <= b.size()) {
    const uint32_t size = le32(b, at + 4);
    // Each record's size, read at offset 4, must be at least 8, a multiple of 4 and inside the
    // file. Otherwise the walk would read past the end.
    ASSERT_TRUE(size >= 8 && size % 4 == 0 && at + int(size) <= b.size()) << at;
    QByteArray record = b.mid(at, int(size));
    // U_emf_record_safe checks one record at a time; it gets a copy sized exactly to that record.
    EXPECT_NE(U_emf_record_safe(record.constData()), 0) << "record " << records << " type " << le32(b, at);
    lastType = le32(b, at);
    ++records;
    at += int(size);
  }
  EXPECT_EQ(at, b.size());
  EXPECT_EQ(records, le32(b, 52));
  EXPECT_EQ(lastType, 14u);
}

TEST_F(PictureFiles, WmfIsPlaceableWithEnd) {
  const QString path = x.path(QStringLiteral("q.wmf"));
  ASSERT_TRUE(savePicture(d, path));
  const QByteArray b = FormFixture::readAll(path);
  ASSERT_GT(b.size(), 500);
  EXPECT_EQ(le32(b, 0), 0x9AC6CDD7u);  // placeable header key
  // The last record is the three-word end record.
  EXPECT_EQ(b.right(6), QByteArray("\x03\x00\x00\x00\x00\x00", 6));
  EXPECT_TRUE(b.contains(QByteArray("\xC7\xFA\xCF\xDF", 4)));  // "曲线" in GBK
  // Placeable header checksum: the XOR of its first ten words.
  uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= le16(b, 2 * i);
  EXPECT_EQ(sum, le16(b, 20));
  // The standard header, then whole records up to the end record; the size is the header's.
  const int start = 22;
  EXPECT_EQ(le16(b, start + 2), 9);                          // header size in words
  EXPECT_EQ(le32(b, start + 6) * 2, uint32_t(b.size() - start));  // file size in words
  int at = start + 18, count = 0;
  uint16_t function = 0xFFFF;
  while (at + 6 <= b.size()) {
    // A record starts with its size in words as 32 bits, then the function number as 16 bits. The
    // end record has function 0 and three words.
    const uint32_t words = le32(b, at);
    ASSERT_TRUE(words >= 3 && at + int(words) * 2 <= b.size()) << at;
    function = le16(b, at + 4);
    at += int(words) * 2;
    ++count;
  }
  EXPECT_EQ(at, b.size());
  EXPECT_EQ(function, 0);
  EXPECT_GT(count, 100);
}

TEST_F(PictureFiles, UnknownTypeOrUnwritablePathFails) {
  // An extension outside the four supported types fails before anything is written.
  EXPECT_FALSE(savePicture(d, x.path(QStringLiteral("q.xyz"))));
  for (const char* ext : {"JPEG", "BMP", "WMF", "EMF"})
    EXPECT_FALSE(savePicture(d, x.path(QStringLiteral("missing/q.%1").arg(QString::fromLatin1(ext))))) << ext;
}

TEST_F(PictureFiles, FullDiskLeavesTheOldPictureAndSaysSo) {
  for (const char* ext : {"JPEG", "BMP", "WMF", "EMF"}) {
    const QString path = x.path(QStringLiteral("old.%1").arg(QString::fromLatin1(ext)));
    FormFixture::writeAll(path, "old picture");
    bool saved = true;
    {
      // Writes are limited to 200 bytes while limit is in scope, so every format runs out of room
      // partway through the save.
      FileSizeLimit limit(200);
      saved = savePicture(d, path);
    }
    EXPECT_FALSE(saved) << ext;
    EXPECT_EQ(FormFixture::readAll(path), QByteArray("old picture")) << ext;
  }
  // No temporary file is left behind.
  for (const QString& name : QDir(x.dir.path()).entryList(QDir::Files | QDir::Hidden))
    EXPECT_TRUE(name.startsWith(QStringLiteral("old."))) << name.toStdString();
}

TEST(GenBmp, NoDataFileNoDialog) {
  FormFixture x;
  // With an empty dataFilePath the command returns without any prompt.
  form2::genbmp_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_FALSE(x.ws.pictureWindowLoaded);
}

TEST(GenBmp, CancelEndsQuietly) {
  FormFixture x;
  x.ws.dataFilePath = QStringLiteral("/data/桩1.zph");
  // No file name is queued, so the save dialog returns as cancelled. The dialog's title field
  // carries the filter list, and filter index 1 is preselected.
  form2::genbmp_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  const PromptRecord& r = x.prompter.log[0];
  EXPECT_EQ(r.kind, PromptRecord::SaveDialog);
  EXPECT_EQ(r.text, QStringLiteral("保存图像"));
  EXPECT_EQ(r.title, kPictureFilter);
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_FALSE(x.ws.pictureWindowLoaded);
}

TEST(GenBmp, WritesThePictureAndTellsWhere) {
  FormFixture x;
  buildPileTest(x.ws);
  const QString path = x.path(QStringLiteral("桩1.EMF"));
  x.prompter.fileNames.push_back(path);
  form2::genbmp_Click(x.f);
  EXPECT_TRUE(QFileInfo::exists(path));
  ASSERT_EQ(x.prompter.texts().size(), 1);
  EXPECT_EQ(x.prompter.texts()[0], QStringLiteral("图像已导出到目标文件：\n") + path);
  EXPECT_EQ(x.prompter.log.back().title, QStringLiteral("提醒"));
  // A successful save sets pictureWindowLoaded but leaves qsCurveShown as it was.
  EXPECT_TRUE(x.ws.pictureWindowLoaded);
  EXPECT_FALSE(x.ws.qsCurveShown);  // the panel's state is untouched
}

TEST(GenBmp, NameWithoutExtensionGetsJpeg) {
  FormFixture x;
  buildPileTest(x.ws);
  // A name without an extension gets ".JPEG" appended before saving.
  x.prompter.fileNames.push_back(x.path(QStringLiteral("pile")));
  form2::genbmp_Click(x.f);
  EXPECT_FALSE(QImage(x.path(QStringLiteral("pile.JPEG"))).isNull());
}

TEST(GenBmp, ExistingFileAsksAndNoGoesBackToTheDialog) {
  FormFixture x;
  buildPileTest(x.ws);
  const QString first = x.path(QStringLiteral("old.bmp"));
  FormFixture::writeAll(first, "old");
  const QString second = x.path(QStringLiteral("new.bmp"));
  // The first name exists, so the overwrite question, with No as its default, gets No. The dialog
  // then opens again, the second name is saved, and a note follows.
  x.prompter.fileNames = {first, second};
  x.prompter.answers = {MsgAnswer::No};
  x.ws.lastMsgBoxAnswer = MsgAnswer::Yes;
  form2::genbmp_Click(x.f);
  EXPECT_EQ(FormFixture::readAll(first), QByteArray("old"));
  EXPECT_FALSE(QImage(second).isNull());
  ASSERT_EQ(x.prompter.log.size(), 4u);  // dialog, question, dialog, note
  EXPECT_EQ(x.prompter.log[1].kind, PromptRecord::Question);
  EXPECT_TRUE(x.prompter.log[1].defaultNo);
  EXPECT_EQ(x.ws.lastMsgBoxAnswer, MsgAnswer::Yes);  // untouched: the dialog's own question
}

TEST(GenBmp, UnsavablePictureWarns) {
  FormFixture x;
  buildPileTest(x.ws);
  // A missing folder makes the save fail. The warning is titled 警告 but uses the information icon.
  x.prompter.fileNames.push_back(x.path(QStringLiteral("no/such/folder/p.WMF")));
  form2::genbmp_Click(x.f);
  ASSERT_EQ(x.prompter.texts().size(), 1);
  EXPECT_EQ(x.prompter.texts()[0],
            QStringLiteral("导出图像保存失败！\n\n可能该文件正在被您打开中、或目标驱动器无法使用。\n"
                           "如果您仍需导出，请更改导出文件名称、或关闭文件。"));
  EXPECT_EQ(x.prompter.log.back().title, QStringLiteral("警告"));
  EXPECT_EQ(x.prompter.log.back().icon, MsgIcon::Information);
}

}  // namespace
}  // namespace vkt
