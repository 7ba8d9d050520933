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
#include "support/pdfcheck.h"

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

// An empty drawing in the frame of the -150..1150 curve drawings, "Tahoma" 30, pen width 2.
DrawSurface curveFrame() {
  DrawSurface d;
  d.clear();
  d.setFrame(-150, 1200, 1300, -1300);
  d.setFont(QStringLiteral("Tahoma"), 30);
  d.setPenWidth(2);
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

// A line from a point near the frame to one absurdly far (a reading of 1e38 mm) is cut at
// the frame along its own direction, whichever of its ends comes first: the cut line is
// the one towards a point on the same ray nearby.
TEST(DrawSurface, LinesToFarPointsKeepTheirDirection) {
  const DrawSurface d = curveFrame();
  const struct {
    double x, y;      // the near end
    double dx, dy;    // the ray's direction
    double far;       // how far along it the other end lies
  } cases[] = {
      {200, 300, 1, 2, 1e36},   {200, 300, -3, 1, 1e38},  {500, 500, 0, -1, 1.2e38},
      {-400, 200, 2, 1, 1e300}, {900, 1000, 1, -1, 3e38}, {100, -300, 1, 5, 1.7e308 / 6},
  };
  for (const auto& c : cases) {
    for (bool farFirst : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " towards " << c.dx << "," << c.dy << " to " << c.far
                                      << (farFirst ? " far end first" : ""));
      auto cut = [&](double along, double& x1, double& y1, double& x2, double& y2) {
        x1 = c.x, y1 = c.y, x2 = c.x + c.dx * along, y2 = c.y + c.dy * along;
        if (farFirst) std::swap(x1, x2), std::swap(y1, y2);
        return d.clipToFrame(x1, y1, x2, y2);
      };
      double fx1, fy1, fx2, fy2, nx1, ny1, nx2, ny2;
      ASSERT_TRUE(cut(5000, nx1, ny1, nx2, ny2));
      ASSERT_TRUE(cut(c.far, fx1, fy1, fx2, fy2));
      EXPECT_NEAR(fx1, nx1, 1e-6);
      EXPECT_NEAR(fy1, ny1, 1e-6);
      EXPECT_NEAR(fx2, nx2, 1e-6);
      EXPECT_NEAR(fy2, ny2, 1e-6);
    }
  }
}

// Texts, circles, pen widths and lines at absurd positions and sizes: the PDF holds only
// well-formed numbers, none far beyond the page, and the picture shows what it would show
// with the far points brought near along the same lines (far circles and texts cannot show).
TEST(DrawSurface, FarDrawingWritesOnlyPdfNumbers) {
  auto drawing = [](double far) {
    DrawSurface d = curveFrame();
    d.line(0, 0, 1000, 0);
    d.text(500, 1100, QStringLiteral("Q-s"));
    d.line(200, 300, 200 + far, 300 + 2 * far);  // a curve out to a far reading and back
    d.line(600 + far, 100 + 2 * far, 600, 100);
    d.circleAtPen(7);
    if (far < 1e6) return d;  // what shows of the rest: nothing
    d.moveTo(far, -far);
    d.circleAtPen(7);
    d.circle(500, 500, 1e3 * far);
    d.text(far, 500, QStringLiteral("  (5) 4000(kN)"));
    d.text(400, -far, QStringLiteral("s(mm)"));
    d.setFontSize(far);
    d.text(500, 1e6 * far, QStringLiteral("0"));
    d.setPenWidth(far);
    d.line(far, far, far, -far);
    return d;
  };
  const QImage near = drawing(5000).toImage(400, 400);
  for (double far : {1e30, 1e38, 1e300}) EXPECT_EQ(drawing(far).toImage(400, 400), near) << far;

  if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) GTEST_SKIP() << "qpdf missing";
  QTemporaryDir dir;
  for (double far : {1e30, 1e38, -1e38, double(std::numeric_limits<float>::max()), 1e300}) {
    SCOPED_TRACE(far);
    const QString path = dir.filePath(QStringLiteral("far.pdf"));
    {
      QPdfWriter pdf(path);
      pdf.setResolution(1440);
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      QPainter p(&pdf);
      drawing(far).paint(p, QRectF(1500, 3200, 8640, 8640));
    }
    const QStringList problems = vkt::testing::pdfNumberProblems(path, 1e6);  // a page is 16838 twips high
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
  }
}

// The metafiles' records hold whole numbers within the 16-bit range of WMF however absurd
// the drawing's values: pen widths and text heights beyond it are written at its end, not
// as whatever the conversion of an out-of-range number gives; a text placed beyond it is
// left out.
TEST(DrawSurface, MetafileNumbersStayInRange) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  DrawSurface d = curveFrame();
  d.setPenWidth(1e38);
  d.line(0, 0, 1000, 0);
  d.setPenWidth(nan);
  d.line(200, 300, 200 + 1e38, 300 - 2e38);
  d.setPenWidth(2);
  d.line(-1e38, 1e38, 500, 500);
  d.circle(500, 500, 1e38);
  d.setFontSize(1e38);
  d.text(500, 500, QStringLiteral("0"));
  d.setFontSize(inf);
  d.text(500, 900, QStringLiteral("1"));
  d.setFontSize(30);
  d.text(1e38, 500, QStringLiteral("2"));  // beyond reach: left out
  d.text(500, -3e38, QStringLiteral("3"));

  QTemporaryDir dir;
  const auto bytesOf = [&](const char* ext) {
    const QString path = dir.filePath(QStringLiteral("far.") + QLatin1String(ext));
    EXPECT_TRUE(d.save(path)) << ext;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  };
  const auto i32 = [](const QByteArray& b, qsizetype at) {
    int32_t v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
  };
  const auto i16 = [](const QByteArray& b, qsizetype at) {
    int16_t v = 0;
    std::memcpy(&v, b.constData() + at, 2);
    return int(v);
  };
  const auto inRange = [](int v) { return v >= -30000 && v <= 30000; };

  // EMF: records of type, size; coordinates as 32-bit numbers.
  const QByteArray emf = bytesOf("emf");
  std::vector<int> penWidths, fontHeights;
  int texts = 0, lines = 0;
  for (qsizetype at = 0; at + 8 <= emf.size();) {
    const int32_t type = i32(emf, at), size = i32(emf, at + 4);
    ASSERT_GE(size, 8);
    ASSERT_LE(at + size, emf.size());
    switch (type) {
      case 27:  // EMR_MOVETOEX
      case 54:  // EMR_LINETO
        lines += type == 54;
        EXPECT_TRUE(inRange(i32(emf, at + 8)) && inRange(i32(emf, at + 12))) << type;
        break;
      case 42:  // EMR_ELLIPSE
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(inRange(i32(emf, at + 8 + 4 * k))) << type;
        break;
      case 38:  // EMR_CREATEPEN: ihPen, style, width
        penWidths.push_back(i32(emf, at + 16));
        break;
      case 82:  // EMR_EXTCREATEFONTINDIRECTW: ihFont, lfHeight
        fontHeights.push_back(i32(emf, at + 12));
        break;
      case 84:  // EMR_EXTTEXTOUTW: the text's reference point follows bounds, mode and scales
        ++texts;
        EXPECT_TRUE(inRange(i32(emf, at + 36)) && inRange(i32(emf, at + 40))) << type;
        break;
    }
    at += size;
  }
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(texts, 2);
  EXPECT_EQ(penWidths.front(), 30000);
  for (int w : penWidths) EXPECT_TRUE(w >= 1 && w <= 30000) << w;
  ASSERT_FALSE(fontHeights.empty());
  EXPECT_EQ(fontHeights.front(), -30000);
  for (int h : fontHeights) EXPECT_TRUE(h >= -30000 && h <= -1) << h;

  // WMF: after the placeable and standard headers, records of size (in words) and function.
  const QByteArray wmf = bytesOf("wmf");
  penWidths.clear();
  fontHeights.clear();
  texts = 0;
  for (qsizetype at = 22 + 18; at + 6 <= wmf.size();) {
    const int32_t words = i32(wmf, at);
    const int function = i16(wmf, at + 4) & 0xFFFF;
    ASSERT_GE(words, 3);
    if (function == 0x02FA) penWidths.push_back(i16(wmf, at + 8));   // META_CREATEPENINDIRECT: style, width
    if (function == 0x02FB) fontHeights.push_back(i16(wmf, at + 6));  // META_CREATEFONTINDIRECT: height
    texts += function == 0x0521;                                       // META_TEXTOUT
    at += 2 * qsizetype(words);
  }
  EXPECT_EQ(texts, 2);
  ASSERT_FALSE(penWidths.empty());
  EXPECT_EQ(penWidths.front(), 30000);
  ASSERT_FALSE(fontHeights.empty());
  EXPECT_EQ(fontHeights.front(), -30000);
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
