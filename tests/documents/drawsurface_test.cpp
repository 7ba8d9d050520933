#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "documents/drawsurface.h"

namespace vkt {
namespace {

// A y-up frame like the curve drawings use, a box of lines, a circle and a text.
DrawSurface sample() {
  DrawSurface d;
  d.clear();
  d.setFrame(-100, 1100, 1200, -1200);
  d.setFont(QStringLiteral("Tahoma"), 40);
  d.setPenWidth(4);
  d.setTextAlign(DrawSurface::CentreTop);
  d.line(0, 0, 1000, 0);
  d.lineTo(1000, 1000);
  d.setLineStyle(DrawSurface::Dashed);
  d.lineTo(0, 1000);
  d.setLineStyle(DrawSurface::Solid);
  d.lineTo(0, 0);
  d.moveTo(500, 500);
  d.circleAtPen(50);
  d.text(500, 900, QStringLiteral("Q-s 曲线"));
  return d;
}

bool darkNear(const QImage& image, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int px = x + dx, py = y + dy;
      if (image.rect().contains(px, py) && qGray(image.pixel(px, py)) < 200) return true;
    }
  return false;
}

TEST(DrawSurface, RecordsCallsAndPenPosition) {
  const DrawSurface d = sample();
  const QStringList expected = {
      "clear",
      "frame -100 1100 1200 -1200",
      "line 0 0 1000 0",
      "line 1000 0 1000 1000",
      "line 1000 1000 0 1000 dash",
      "line 0 1000 0 0",
      "circle 500 500 50",
      QStringLiteral("text 500 900 40 Q-s 曲线"),
  };
  EXPECT_EQ(d.calls(), expected);
  EXPECT_EQ(d.ops().size(), 6u);
  EXPECT_EQ(d.ops()[2].style, DrawSurface::Dashed);
  EXPECT_EQ(d.ops()[5].align, DrawSurface::CentreTop);
  EXPECT_DOUBLE_EQ(d.penX, 500);
  EXPECT_DOUBLE_EQ(d.penY, 500);
}

TEST(DrawSurface, RefusesNonFiniteCoordinatesAndDegenerateFrames) {
  DrawSurface d;
  d.clear();
  d.setFrame(0, 0, 100, 100);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  d.line(0, 0, 10, 10);
  EXPECT_FALSE(d.line(0, 0, inf, 10));
  EXPECT_FALSE(d.lineTo(nan, 1));
  EXPECT_FALSE(d.moveTo(-inf, 1));
  EXPECT_FALSE(d.circle(1, 1, nan));
  EXPECT_FALSE(d.text(nan, 1, QStringLiteral("x")));
  d.setFrame(0, 0, 0, 100);
  EXPECT_EQ(d.ops().size(), 1u);
  EXPECT_DOUBLE_EQ(d.penX, 10);
  EXPECT_DOUBLE_EQ(d.frameWidth(), 100);
  d.clear();
  EXPECT_TRUE(d.isEmpty());
  EXPECT_DOUBLE_EQ(d.penX, 0);
}

TEST(DrawSurface, ReplaysWithYUpwardAtAnySize) {
  const DrawSurface d = sample();
  for (int size : {200, 800, 1600}) {
    const QImage image = d.toImage(size, size);
    const double k = size / 1200.0;
    // the bottom line (y = 0) lies near the image's bottom, the top one near its top
    EXPECT_TRUE(darkNear(image, int(600 * k), int(1100 * k))) << size;
    bool dashedTop = false;  // the top line is dashed: look along it
    for (int x = int(300 * k); x < int(900 * k) && !dashedTop; x += 2) dashedTop = darkNear(image, x, int(100 * k));
    EXPECT_TRUE(dashedTop) << size;
    EXPECT_TRUE(darkNear(image, int(650 * k), int(600 * k))) << size;  // circle's right edge
    EXPECT_FALSE(darkNear(image, int(600 * k), int(600 * k))) << size;  // circles are not filled
  }
}

TEST(DrawSurface, SavesByExtension) {
  QTemporaryDir dir;
  const DrawSurface d = sample();
  struct Case {
    const char* name;
    const char* format;  // raster format Qt reads back, or null for metafiles
  } cases[] = {{"a.png", "png"}, {"a.BMP", "bmp"}, {"a.jpg", "jpeg"}, {"a.JPEG", "jpeg"}, {"a.wmf", nullptr},
               {"a.EMF", nullptr}};
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    ASSERT_TRUE(d.save(path)) << c.name;
    if (c.format) {
      QImageReader reader(path);
      EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
      EXPECT_EQ(reader.size(), QSize(DrawSurface::kWidth, DrawSurface::kHeight)) << c.name;
    } else {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray head = f.read(44);
      if (QString::fromLatin1(c.name).endsWith(QLatin1String("wmf")))
        EXPECT_EQ(head.left(4), QByteArray("\xD7\xCD\xC6\x9A", 4));  // placeable header
      else
        EXPECT_EQ(head.mid(40, 4), QByteArray(" EMF"));
    }
  }
  EXPECT_FALSE(d.save(dir.filePath(QStringLiteral("a.xyz"))));
  EXPECT_FALSE(d.save(dir.filePath(QStringLiteral("noext"))));
  EXPECT_FALSE(d.save(dir.filePath(QStringLiteral("missing/a.png"))));
  EXPECT_FALSE(d.save(dir.filePath(QStringLiteral("missing/a.emf"))));
}

// A picture is a document for others: every type gets the permissions of a newly created
// file (0666 less the umask), not the private temporary file's owner-only mode, and a
// picture written over an old one keeps the old file's permissions.
TEST(DrawSurface, PicturesGetTheUsualFilePermissions) {
  QTemporaryDir dir;
  const DrawSurface d = sample();
  const mode_t mask = ::umask(0);
  ::umask(mask);
  auto mode = [](const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
  };
  for (const char* name : {"p.wmf", "p.EMF", "p.JPEG", "p.BMP"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(d.save(path)) << name;
    EXPECT_EQ(mode(path), int(0666 & ~mask)) << name;
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(d.save(path)) << name;
    EXPECT_EQ(mode(path), 0640) << name;
  }
}

// Metafiles write dashed lines as their dashes with a solid pen (viewers draw styled pens
// wider than one unit solid).
TEST(DrawSurface, MetafilesWriteDashesAsSegments) {
  QTemporaryDir dir;
  auto lineToRecords = [&](int style) {
    DrawSurface d;
    d.clear();
    d.setFrame(0, 0, 800, 800);
    d.setLineStyle(style);
    d.line(0, 400, 800, 400);
    const QString path = dir.filePath(QStringLiteral("s%1.emf").arg(style));
    EXPECT_TRUE(d.save(path));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    int n = 0;
    for (int at = 0; at + 8 <= b.size();) {
      uint32_t type = 0, size = 0;
      std::memcpy(&type, b.constData() + at, 4);
      std::memcpy(&size, b.constData() + at + 4, 4);
      if (size < 8) break;
      n += type == 54;  // EMR_LINETO
      at += int(size);
    }
    return n;
  };
  EXPECT_EQ(lineToRecords(DrawSurface::Solid), 1);
  EXPECT_EQ(lineToRecords(DrawSurface::Dashed), 89);  // 800 px in steps of 9
  EXPECT_EQ(lineToRecords(DrawSurface::Dotted), 178);  // steps of 4.5
}

// A dashed curve running far beyond its frame ends at the frame's edge in every output:
// nothing is painted around the target, and a metafile holds only the dashes inside (not
// tens of thousands out to where the points lie).
TEST(DrawSurface, LinesEndAtTheFrameInEveryOutput) {
  DrawSurface d;
  d.clear();
  d.setFrame(-150, 1200, 1300, -1300);
  d.setPenWidth(4);
  d.setLineStyle(DrawSurface::Dashed);
  d.line(0, 1000, 1e6, 400);
  d.circleAtPen(7);
  d.setLineStyle(DrawSurface::Solid);
  d.line(-1e6, 600, 1e6, 600);

  QImage image(600, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    d.paint(p, QRectF(100, 50, 200, 200));
  }
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 200) ++(QRect(100, 50, 200, 200).contains(x, y) ? inside : outside);
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);

  QTemporaryDir dir;
  for (const char* ext : {"emf", "wmf"}) {
    const QString path = dir.filePath(QStringLiteral("far.") + QLatin1String(ext));
    ASSERT_TRUE(d.save(path)) << ext;
    EXPECT_LT(QFileInfo(path).size(), 8000) << ext;  // about 90 dashes and one line
  }
}

// In a PDF the drawing stays vector and its texts stay text.
TEST(DrawSurface, PdfKeepsText) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("d.pdf"));
  {
    QPdfWriter pdf(path);
    pdf.setResolution(1440);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&pdf);
    sample().paint(p, QRectF(1440, 1440, 5000, 5000));
  }
  QProcess proc;
  proc.start(pdftotext, {path, QStringLiteral("-")});
  ASSERT_TRUE(proc.waitForFinished(20000));
  EXPECT_TRUE(QString::fromUtf8(proc.readAllStandardOutput()).contains(QStringLiteral("曲线")));
}

}  // namespace
}  // namespace vkt
