#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include "documents/drawsurface.h"
#include "documents/pdfjoin.h"
#include "documents/reportdocument.h"
#include "support/pdfcheck.h"

namespace vkt {
namespace {

using testing::QpdfCheck;
using testing::qpdfCheck;

bool havePoppler() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

QByteArray run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput();
}

// The subset tag of each name after `key` ("/BaseFont /" or "/FontName /"), in file
// order; an untagged name counts as an empty tag.
QList<QByteArray> tagsAfter(const QByteArray& pdf, const QByteArray& key) {
  QList<QByteArray> tags;
  for (qsizetype k = pdf.indexOf(key); k >= 0; k = pdf.indexOf(key, k + 1)) {
    const QByteArray name = pdf.mid(k + key.size(), 7);
    const bool tagged = name.size() == 7 && name[6] == '+' &&
                        std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
    tags.append(tagged ? name.left(6) : QByteArray());
  }
  return tags;
}

// The document drawn whole on this thread, as the PDF writer lays out its pages, into `path`.
bool printWhole(const ReportDocument& doc, const QString& path) {
  QPdfWriter writer(path);
  writer.setResolution(1440);
  writer.setPageSize(QPageSize(QSizeF(doc.pageWidth() / 20.0, doc.pageHeight() / 20.0), QPageSize::Point));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  return doc.print(writer);
}

// A report of about a hundred pages: a long table with a text in every cell, a curve
// picture in the middle, a header numbering the pages.
ReportDocument longReport() {
  ReportDocument doc;
  doc.startDoc();
  doc.setHeader(QStringLiteral("|试桩报告|第%d页"));
  doc.startTable();
  doc.setTableRows(3000);
  doc.setTableCols(3);
  for (int r = 1; r <= 3000; ++r)
    for (int c = 1; c <= 3; ++c) doc.setCellText(r, c, QStringLiteral("荷载 %1.%2").arg(r).arg(c));
  doc.endTable();
  doc.newPage();
  DrawSurface curve;
  curve.setFrame(0, 0, 100, 100);
  curve.setFont(QStringLiteral("Tahoma"), 5);
  for (int i = 0; i < 100; i += 5) curve.line(i, 0, 100 - i, 100);
  curve.text(10, 10, QStringLiteral("Q-s 曲线"));
  doc.drawPicture(toReportPicture(curve), 1000, 2000, QStringLiteral("6000"), QStringLiteral("6000"));
  doc.newPage();
  doc.paragraph(QStringLiteral("结论"));
  doc.endDoc();
  return doc;
}

// Each page as pdftoppm renders it at a low resolution.
std::vector<QImage> pageImages(const QString& pdf, const QString& prefix) {
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), pdf, prefix});
  std::vector<QImage> pages;
  const QFileInfo base(prefix);
  QStringList files = QDir(base.path()).entryList({base.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
  for (const QString& f : files) pages.emplace_back(QDir(base.path()).filePath(f));
  return pages;
}

// A long report is drawn in pieces and joined: one page tree, a font copy per piece under
// its own subset name, and every page's text and pixels as the document drawn whole.
TEST(PdfJoin, ALongReportInPiecesShowsEveryPageAsWhole) {
  if (!havePoppler()) GTEST_SKIP() << "poppler tools missing";
  QTemporaryDir dir;
  const ReportDocument doc = longReport();
  ASSERT_GT(doc.pageCount(), 60);
  const QString joined = dir.filePath(QStringLiteral("joined.pdf"));
  ASSERT_TRUE(doc.writePdf(joined));
  const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
  ASSERT_TRUE(printWhole(doc, whole));

  QFile f(joined);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes.count("/Type /Pages"), 1);
  EXPECT_EQ(bytes.count("/Type /Catalog"), 1);
  QSet<QByteArray> names;
  int descriptors = 0;
  for (qsizetype k = bytes.indexOf("/FontName /"); k >= 0; k = bytes.indexOf("/FontName /", k + 1), ++descriptors)
    names.insert(bytes.mid(k + 11, 7));
  EXPECT_GT(descriptors, 1) << "drawn in one piece";
  EXPECT_EQ(names.size(), descriptors) << "two font copies under one subset name";
  // Each copy's own name carries its subset tag: a composite font and its descendant
  // go by their descriptor's tag, and no two copies share a tag.
  const QList<QByteArray> baseTags = tagsAfter(bytes, "/BaseFont /");
  const QList<QByteArray> nameTags = tagsAfter(bytes, "/FontName /");
  EXPECT_EQ(baseTags.size(), 2 * nameTags.size());
  EXPECT_FALSE(baseTags.contains(QByteArray())) << "a font's own name without its subset tag";
  for (const QByteArray& t : nameTags) EXPECT_EQ(baseTags.count(t), 2) << t.constData();
  const QpdfCheck check = qpdfCheck(joined);
  ASSERT_TRUE(check.ran) << "qpdf is missing: scripts/setup installs it (Debian package qpdf)";
  EXPECT_EQ(check.status, 0) << check.output.constData();

  const QByteArray info = run(QStringLiteral("pdfinfo"), {joined});
  EXPECT_TRUE(info.simplified().contains("Pages: " + QByteArray::number(doc.pageCount()) + " ")) << info.constData();
  EXPECT_EQ(run(QStringLiteral("pdftotext"), {joined, QStringLiteral("-")}),
            run(QStringLiteral("pdftotext"), {whole, QStringLiteral("-")}));
  const std::vector<QImage> a = pageImages(joined, dir.filePath(QStringLiteral("j")));
  const std::vector<QImage> b = pageImages(whole, dir.filePath(QStringLiteral("w")));
  ASSERT_EQ(a.size(), size_t(doc.pageCount()));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i] == b[i]) << "page " << i + 1;
}

// A long report of texts that break tighter inside in their narrow cells ("AB-" / "C800") is
// drawn in pieces on several threads: every write gives each word where the document drawn
// whole on one thread puts it.
TEST(PdfJoin, ALongReportOfTightlyBrokenTextsIsTheSameOnEveryWrite) {
  if (!havePoppler()) GTEST_SKIP() << "poppler tools missing";
  const QStringList texts = {QStringLiteral("PHC-500(125)AB-C800"), QStringLiteral("（-12.345）"),
                             QStringLiteral("0.707×0.707"), QStringLiteral("高程［-12.345］"),
                             QStringLiteral("SZ-2023-0518-A12345")};
  ReportDocument doc;
  doc.startDoc();
  doc.setFontName(QStringLiteral("宋体"));
  doc.setFontSize(10);
  doc.setTableBorder(ReportDocument::kTableAllLines);
  for (int i = 0; i < 1500; ++i) {
    doc.startTable();
    doc.setTableRows(1);
    doc.setTableCols(2);
    doc.setColWidth(1, 560 + 40 * (i % 5));
    doc.setColWidth(2, 3000);
    doc.setCellText(1, 1, texts[i % texts.size()]);
    doc.setCellText(1, 2, QString::number(i));
    doc.endTable();
  }
  doc.endDoc();
  ASSERT_GE(doc.pageCount(), 48) << "short of the pages drawn in pieces";
  QTemporaryDir dir;
  const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
  ASSERT_TRUE(printWhole(doc, whole));
  const QStringList bbox = {QStringLiteral("-bbox"), QString(), QStringLiteral("-")};
  auto words = [&bbox](const QString& pdf) {
    QStringList args = bbox;
    args[1] = pdf;
    QByteArray out = run(QStringLiteral("pdftotext"), args);
    return out.mid(out.indexOf("<body>"));  // the head names the file
  };
  const QByteArray expected = words(whole);
  ASSERT_TRUE(expected.contains("C800"));
  // Painting measures nothing, so the pieces drawn side by side share no measurement: with
  // every font's measurements dropped, a write measures the header's font alone, beforehand.
  ReportDocument::releaseFontMeasures();
  ASSERT_TRUE(doc.writePdf(dir.filePath(QStringLiteral("measured.pdf"))));
  EXPECT_LE(ReportDocument::liveFontMeasures(), 1) << "fonts measured while the pages were painted";
  for (int write = 0; write < 4; ++write) {
    const QString pdf = dir.filePath(QStringLiteral("joined%1.pdf").arg(write));
    ASSERT_TRUE(doc.writePdf(pdf));
    EXPECT_TRUE(words(pdf) == expected) << "write " << write + 1 << " differs from the document drawn whole";
  }
}

// Documents not laid out as the writer lays them out are refused (the caller then draws
// the document in one piece); one piece comes back as it is.
TEST(PdfJoin, ForeignPiecesAreRefusedAndFontCopiesKeepTheirOwnNames) {
  auto draw = [](int pages) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter p(&writer);
    for (int i = 0; i < pages; ++i) {
      if (i > 0) writer.newPage();
      p.drawText(QPointF(100, 100), QStringLiteral("page %1").arg(i + 1));
    }
    p.end();
    return out;
  };
  const QByteArray good = draw(2);
  EXPECT_EQ(joinPdfPieces({good}), good);
  // Two copies of one piece carry the same subset name for different copies of the font.
  const QByteArray twice = joinPdfPieces({good, good});
  ASSERT_FALSE(twice.isEmpty());
  EXPECT_EQ(twice.count("/FontName /"), 2);
  EXPECT_EQ(twice.count(good.mid(good.indexOf("/FontName /"), 18)), 1);
  const QList<QByteArray> baseTags = tagsAfter(twice, "/BaseFont /");
  EXPECT_EQ(QSet<QByteArray>(baseTags.begin(), baseTags.end()).size(), 2);
  EXPECT_FALSE(baseTags.contains(QByteArray()));
  QTemporaryDir dir;
  QFile out(dir.filePath(QStringLiteral("twice.pdf")));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(twice);
  out.close();
  const QpdfCheck check = qpdfCheck(out.fileName());
  ASSERT_TRUE(check.ran) << "qpdf is missing: scripts/setup installs it (Debian package qpdf)";
  EXPECT_EQ(check.status, 0) << check.output.constData();

  QByteArray extraCatalogEntry = good;
  extraCatalogEntry.replace("/Type /Catalog\n", "/Type /Catalog\n/Outlines 1 0 R\n");
  QByteArray badXref = good;
  badXref.replace("xref\n0 ", "xref\n7 ");
  QByteArray noTrailer = good;
  noTrailer.replace("trailer", "trailor");
  const struct {
    const char* name;
    QByteArray piece;
  } cases[] = {
      {"empty", QByteArray()},
      {"not a PDF", QByteArray("hello world\nstartxref\n5\n%%EOF\n")},
      {"cut in half", good.left(good.size() / 2)},
      {"cut before the trailer", good.left(good.lastIndexOf("trailer"))},
      {"catalog with more than its pages", extraCatalogEntry},
      {"cross-reference table not from 0", badXref},
      {"no trailer", noTrailer},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(joinPdfPieces({good, c.piece}).isEmpty()) << c.name;
    EXPECT_TRUE(joinPdfPieces({c.piece, good}).isEmpty()) << c.name;
  }
}

}  // namespace
}  // namespace vkt
