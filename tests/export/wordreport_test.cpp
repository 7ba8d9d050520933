/*
 * Tests the Word report export: header texts sized by GBK byte count, the summary,
 * load-settlement, data-record and anchor-pile tables, picture page layouts, project texts taken
 * from the form, repeated heading rows and the saved file. Most tests fill the fixture's
 * workspace, pick pages by setting entries of a PictureFlags array, and call buildWordReport with
 * a temporary folder holding any pictures. They then inspect the returned WordDocument through
 * outline, picturesIn or table cells addressed from 1. Two tests run outside tools (LibreOffice
 * with pdftotext, python-docx) and stop early when those are missing. The last drives the menu
 * command against places that cannot be written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <limits>

#include "export/reportpictures.h"
#include "export/wordreport.h"
#include "platform/gbk.h"
#include "platform/vbconv.h"
#include "print/printfixture.h"
#include "support/formfixture.h"
#include "support/scratchplaces.h"
#include "support/pyreader.h"
#include "support/summaryloads.h"
#include "support/writerlayouts.h"

namespace vkt {
namespace {

// Entries 1 to 4 give the summary and the three curve pages. Below, flag 0 alone gives the data
// record, 5 the anchor-pile table, 6 the load-settlement table, 8 the combined picture page and 9
// its 2 x 2 grid.
PictureFlags defaultFlags() { return PictureFlags{0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}; }

ProjectTexts project(const QString& name = "SZ1") {
  ProjectTexts t;
  // Slots 0 to 4 feed the header texts: name, number, date, design load, and length or plate area.
  // Slot 6 is the text that opens each page title in the outlines below, and slot 5 stays empty.
  t[0] = name, t[1] = "1", t[2] = "2026-12-01", t[3] = "1200", t[4] = "45", t[6] = "自平衡试验";
  return t;
}

// Paragraph texts and table shapes in document order ("P:text", "T:rows x cols").
QStringList outline(const WordDocument& doc) {
  QStringList out;
  for (const WordBlock& b : doc.blocks()) {
    if (const auto* p = std::get_if<WordParagraph>(&b)) {
      bool pageBreak = false;
      // A break paragraph without text adds only BREAK; one with text lists its trimmed text
      // first.
      for (const auto& item : p->items) pageBreak |= std::holds_alternative<WordPageBreak>(item);
      if (!p->text().isEmpty()) out << "P:" + p->text().trimmed();
      if (pageBreak) out << "BREAK";
    } else {
      // Every block that is not a paragraph is taken to be a table.
      const WordTable& t = std::get<WordTable>(b);
      out << QStringLiteral("T:%1x%2").arg(t.rows).arg(t.cols);
    }
  }
  return out;
}

// Counts picture items across all paragraphs of one cell, to tell which cell of a picture page got
// an image.
int picturesIn(const WordCell& cell) {
  int n = 0;
  for (const auto& p : cell.paragraphs)
    for (const auto& item : p.items) n += std::holds_alternative<WordPicture>(item);
  return n;
}

// ws, f and dir come from FormFixture. Settings 29 to 40 are all set to 1 here; later tests turn
// some of them off to see columns change.
struct WordReport : ::testing::Test, FormFixture {
  WordReport() {
    for (int g = 0; g < 12; ++g) ws.settings[size_t(29 + g)] = QStringLiteral("1");
  }
  QString folder() const { return dir.path(); }
  // The image content does not matter: the report only needs a file under the expected picture
  // name in the folder.
  void writePicture(const QString& name) {
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.save(dir.filePath(name), "PNG");
  }
};

TEST(WordHeaderTexts, WidthsFollowTheGbkBytesAndTheTestKind) {
  // With the pile flag true the labels read 桩号 and 桩长, with false 试点编号 and 压板面积. Widths are GBK
  // bytes, where each Chinese character counts 2, so a byte width and a QString size differ.
  auto h = wordHeaderTexts(project(""), true);
  EXPECT_EQ(toGbk(h[0]).size(), 68);  // "试桩名称:" + 55 blanks + 4
  EXPECT_TRUE(h[0].endsWith("    "));
  EXPECT_EQ(h[1], "桩号:1");
  EXPECT_EQ(h[2].size(), 31);
  EXPECT_EQ(h[3].size(), 31);
  EXPECT_EQ(h[4], "桩长:45");
  h = wordHeaderTexts(project(""), false);
  EXPECT_EQ(toGbk(h[0]).size(), 64);
  EXPECT_EQ(h[1], "试点编号:1");
  EXPECT_EQ(h[3].size(), 25);
  EXPECT_TRUE(h[3].startsWith("设计荷载:"));
  EXPECT_EQ(h[4], "压板面积:45");
  // 9 + 57 = 66 bytes: no blanks added; beyond 68 bytes: cut to 68 characters.
  h = wordHeaderTexts(project(QString(57, 'a')), false);
  // The 5-character label plus 57 ASCII letters gives 62 characters.
  EXPECT_EQ(h[0].size(), 62);
  h = wordHeaderTexts(project(QString(40, QChar(0x6869))), false);  // 40 x "桩"
  EXPECT_EQ(h[0].size(), 45);  // 5 + 40 characters = 89 bytes: kept whole (< 68 chars)
  h = wordHeaderTexts(project(QString(80, QChar(0x6869))), false);
  // 5 + 80 = 85 characters (169 bytes), more than 68 characters, so the text is cut to 68.
  EXPECT_EQ(h[0].size(), 68);
  ProjectTexts longDate = project();
  // A 40-digit date still yields the same 31-character field as a short one.
  longDate[2] = QString(40, '9');
  EXPECT_EQ(wordHeaderTexts(longDate, true)[2].size(), 31);
}

// A load that is not a number leaves its cell blank, as the printed summary (formatFixed)
// leaves it; every other load keeps its general form (kSummaryLoadCases).
TEST_F(WordReport, SummaryLoadThatIsNotANumberIsBlank) {
  PictureFlags flags{};
  flags[1] = 1;
  for (const auto& c : testing::kSummaryLoadCases) {
    // The second step point takes each load case. Row 5 is that point, after 3 heading rows and
    // the first point in row 4; column 4 holds its third value, 0.8.
    ws.downwardStepPoints = {{100, 0.3f, 0.3f, "60   ", 60}, {c.load, 0.5f, 0.8f, "60   ", 120}};
    ws.lastStepIndex = 1;
    const WordDocument doc = buildWordReport(ws, flags, project(), folder());
    const WordTable& t = doc.table(1);
    EXPECT_EQ(t.at(5, 1).text(), "2") << c.load;
    EXPECT_EQ(t.at(5, 2).text(), QString::fromLatin1(c.text)) << c.load;
    // Ties blankness to formatFixed at one decimal, the printed summary's rule, apart from the
    // case table's expected text.
    EXPECT_EQ(t.at(5, 2).text().isEmpty(), formatFixed(c.load, 1).isEmpty()) << c.load;
    EXPECT_EQ(t.at(5, 4).text(), "0.80") << c.load;
  }
}

TEST_F(WordReport, DefaultFlagsGiveTheSummaryAndThreeCurvePages) {
  addReading("08:00", 100, {1, 2, 3, 4});
  ws.downwardStepPoints = {{100, 0.3f, 0.3f, "60   ", 60}};
  ws.lastStepIndex = 0;
  writePicture(kQsPicture);
  const WordDocument doc = buildWordReport(ws, defaultFlags(), project(), folder());
  // One step gives a 4-row summary (3 heading rows plus one step). Each curve page is a page
  // break, a title and a 3 x 3 table. The unit reads kN here and kPa once pileTest is false below.
  EXPECT_EQ(outline(doc),
            (QStringList{"P:自平衡试验汇总表", "T:4x6", "P:最大加载量:0kN   最大沉降量:0.10 mm  最大回弹量:0.10 "
                                                        "mm   回弹率:100.0%",
                         "BREAK", "P:自平衡试验曲线图", "T:3x3", "BREAK", "P:自平衡试验曲线图", "T:3x3", "BREAK",
                         "P:自平衡试验曲线图", "T:3x3"}));
  EXPECT_EQ(picturesIn(doc.table(2).at(3, 1)), 1);  // Q-s page
  EXPECT_EQ(picturesIn(doc.table(3).at(3, 1)), 0);  // no s-lgQ picture
  // Row 1 cell 1 spans two grid columns; the picture cell in row 3 spans three and holds three
  // paragraphs.
  EXPECT_EQ(doc.table(2).at(1, 1).span, 2);
  EXPECT_EQ(doc.table(2).at(3, 1).span, 3);
  EXPECT_EQ(doc.table(2).at(3, 1).paragraphs.size(), 3u);
}

TEST_F(WordReport, SummaryTableAndClosingLine) {
  ws.pileTest = false;
  ws.downwardStepPoints = {{600, 5, 5, "60   ", 60}, {1200, 7.5f, 12.5f, "120  ", 180}};
  ws.lastStepIndex = 1;
  ws.maxStepLoad = 1200;
  ws.maxDownwardSettlement = 12.5;
  ws.lastDownwardSettlement = 3.25f;
  PictureFlags flags{};
  flags[1] = 1;
  const WordDocument doc = buildWordReport(ws, flags, project(), folder());
  const WordTable& t = doc.table(1);
  EXPECT_EQ(t.rows, 5);
  // Row 1 spans four columns, and row 2 column 3 holds header text 3, the design load.
  EXPECT_EQ(t.at(1, 1).span, 4);
  EXPECT_EQ(t.at(2, 3).text(), wordHeaderTexts(project(), false)[3]);
  EXPECT_EQ(t.at(3, 2).text(), "荷载(kPa)");
  QStringList row;
  for (int c = 1; c <= 6; ++c) row << t.at(5, c).text();
  // Columns are step number, load, step settlement, cumulative settlement, the duration text as
  // stored (trailing blanks kept) and cumulative minutes.
  EXPECT_EQ(row, (QStringList{"2", "1200", "7.50", "12.50", "120  ", "180"}));
  // Rebound is 12.50 − 3.25 = 9.25 mm, and the rebound rate 9.25 / 12.50 = 74.0%.
  EXPECT_EQ(outline(doc).last(),
            "P:最大加载量:1200kPa   最大沉降量:12.50 mm  最大回弹量:9.25 mm   回弹率:74.0%");
}

TEST_F(WordReport, LoadSettlementColumnsRestartAtEachStep) {
  const float s[] = {0.10f, 0.30f, 0.45f, 0.80f, 0.95f, 1.00f};
  const char* minutes[] = {"0", "5", "10", "0", "5", "10"};
  for (int k = 0; k < 6; ++k) {
    ws.testRecords[k].settlement = s[k];
    // An lsMinutes of "0" starts a new step: readings 4 to 6 below form the second step.
    ws.testRecords[k].lsMinutes = minutes[k];
  }
  ws.loadSettlementRowCount = 6;
  PictureFlags flags{};
  flags[6] = 1;
  const WordDocument doc = buildWordReport(ws, flags, project(), folder());
  EXPECT_EQ(outline(doc).first(), "P:自平衡试验荷载沉降表");  // no summary: no page break
  const WordTable& t = doc.table(1);
  QStringList c5, c6;
  for (int r = 2; r <= 7; ++r) c5 << t.at(r, 5).text(), c6 << t.at(r, 6).text();
  // Column 5 is the change from the previous reading, even across a step start: 0.80 − 0.45 =
  // 0.35.
  EXPECT_EQ(c5, (QStringList{"0.10", "0.20", "0.15", "0.35", "0.15", "0.05"}));
  // Column 6 counts from the last settlement of the previous step. The first step starts from 0;
  // the second from 0.45, so 0.95 → 0.50 and 1.00 → 0.55.
  EXPECT_EQ(c6, (QStringList{"0.10", "0.30", "0.45", "0.35", "0.50", "0.55"}));
}

TEST_F(WordReport, DataRecordMeansIncrementsAndStepTotals) {
  // Only gauges 1# and 2# are selected, so only their mean counts; gauges 3# and 4# print 0.00.
  ws.gaugeSelected = {1, 1, 0, 0, 1, 1, 1, 1};
  addReading("--:--", 100, {});
  addReading("08:00", 100, {1.00f, 1.20f});   // mean 1.10
  addReading("08:05", 100, {1.30f, 1.50f});   // 1.40
  addReading("--:--", 200, {});
  addReading("08:20", 200, {2.00f, 2.20f});   // 2.10: +0.70 against 1.40
  addReading("08:25", 200, {2.50f, 2.50f});   // 2.50: +0.40, step total 1.10
  PictureFlags flags{};
  flags[0] = 1;
  WordDocument doc = buildWordReport(ws, flags, project(), folder());
  const WordTable& t = doc.table(1);
  // 2 heading rows plus 6 readings.
  EXPECT_EQ(t.rows, 8);
  EXPECT_EQ(t.at(1, 4).span, 4);
  EXPECT_EQ(t.at(1, 8).span, 3);
  // Column 11 is a vertically merged cell started in the heading and stays empty on reading rows.
  EXPECT_EQ(t.at(1, 11).vmerge, WordCell::VMerge::Restart);
  auto row = [&](const WordTable& tab, int r) {
    QStringList out;
    for (int c = 1; c <= 11; ++c) out << tab.at(r, c).text();
    return out;
  };
  EXPECT_EQ(row(t, 3), (QStringList{"1", "100", "--:--", "--", "--", "--", "--", "--", "--", "--", ""}));
  EXPECT_EQ(row(t, 4), (QStringList{"2", "100", "08:00", "1.00", "1.20", "0.00", "0.00", "1.10", "1.10", "1.10", ""}));
  // Columns 8 to 10 are increment, mean and step total: 1.40 − 1.10 = 0.30.
  EXPECT_EQ(row(t, 5).mid(7, 3), (QStringList{"0.30", "1.40", "1.40"}));
  // A new load step restarts the step total: 2.10 − 1.40 = 0.70 is both increment and total.
  EXPECT_EQ(row(t, 7).mid(7, 3), (QStringList{"0.70", "2.10", "0.70"}));
  EXPECT_EQ(row(t, 8).mid(7, 3), (QStringList{"0.40", "2.50", "1.10"}));
  // With settings 29 to 32 at 0, every gauge and mean column of a reading row shows --.
  for (int k = 29; k <= 32; ++k) ws.settings[size_t(k)] = "0";
  doc = buildWordReport(ws, flags, project(), folder());
  EXPECT_EQ(row(doc.table(1), 4).mid(3, 7), QStringList(7, "--"));
}

TEST_F(WordReport, AnchorTableShowsOnlyChannelsSetToOneOrUnreadable) {
  addReading("--:--", 100, {});
  addReading("08:00", 100, {});
  // rawGauge 4 to 11 get 1.5 to 8.5, shown in columns 4 to 11; column 11 is headed 12#, so column
  // 4 is 5#.
  for (int k = 0; k < 8; ++k) ws.testRecords[1].rawGauge[size_t(4 + k)] = 1.5f + float(k);
  // Setting 33 + k governs column 4 + k. 1 and the empty text show the reading, 0 and 2 show --.
  // Column 8 is shown because the fixture set setting 37 to 1.
  ws.settings[33] = "1", ws.settings[34] = "0", ws.settings[35] = "2", ws.settings[36] = "";
  PictureFlags flags{};
  flags[5] = 1;
  const WordDocument doc = buildWordReport(ws, flags, project(), folder());
  EXPECT_EQ(outline(doc).first(), "P:锚桩上拔数据记录表");
  const WordTable& t = doc.table(1);
  EXPECT_EQ(t.cols, 12);
  EXPECT_EQ(t.at(1, 4).span, 8);
  EXPECT_EQ(t.at(2, 11).text(), "12#表");
  // The "--:--" row marking a step start shows -- in place of its time.
  EXPECT_EQ(t.at(3, 4).text(), "--");
  QStringList reading;
  for (int c = 4; c <= 8; ++c) reading << t.at(4, c).text();
  EXPECT_EQ(reading, (QStringList{"1.50", "--", "--", "4.50", "5.50"}));
}

TEST_F(WordReport, EmptyReadingListLeavesOutTheRecordSections) {
  // kListEnd in the first record marks an empty reading list. All record sections are dropped even
  // though flags 0, 5 and 10 ask for them.
  ws.testRecords[0].readTime = kListEnd;
  ws.gaugeSelected = {0, 0, 0, 0, 1, 1, 1, 1};
  const PictureFlags flags{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const WordDocument doc = buildWordReport(ws, flags, project(), folder());
  EXPECT_EQ(doc.tableCount(), 0);
  EXPECT_EQ(ws.gaugeSelected[1], 0);  // the preparation did not run either
}

TEST_F(WordReport, CombinedPageLayouts) {
  writePicture(kQsPicture);
  writePicture(kSlgQPicture);
  writePicture(kSlgtPicture);
  PictureFlags flags{};
  flags[8] = 1;
  flags[2] = flags[3] = flags[4] = 1;
  WordDocument doc = buildWordReport(ws, flags, project(), folder());
  // With all three pictures, one picture each sits in cells (3,1), (3,4) and (4,1).
  const WordTable* t = &doc.table(1);
  EXPECT_EQ(picturesIn(t->at(3, 1)), 1);
  EXPECT_EQ(picturesIn(t->at(3, 4)), 1);
  EXPECT_EQ(picturesIn(t->at(4, 1)), 1);
  flags[3] = flags[4] = 0;  // Q-s alone: one cell, sized 220 x 280 points
  doc = buildWordReport(ws, flags, project(), folder());
  t = &doc.table(1);
  EXPECT_EQ(t->at(3, 1).span, 6);
  // Row 4 continues row 3's vertical merge, so the single picture fills both rows.
  EXPECT_EQ(t->at(4, 1).vmerge, WordCell::VMerge::Continue);
  const auto& item = t->at(3, 1).paragraphs.back().items.back();
  ASSERT_TRUE(std::holds_alternative<WordPicture>(item));
  EXPECT_EQ(std::get<WordPicture>(item).widthPt, 220);
  flags[9] = 1;  // the 2 x 2 grid: Q-s at (1,1), s-lgt at (2,1) after the s-lgQ moves
  flags[3] = flags[4] = 1;
  doc = buildWordReport(ws, flags, project(), folder());
  t = &doc.table(1);
  EXPECT_EQ(picturesIn(t->at(1, 1)), 1);
  EXPECT_EQ(picturesIn(t->at(1, 2)), 1);
  EXPECT_EQ(picturesIn(t->at(2, 1)), 1);
}

// The header texts are those the project-information window shows: an empty test date
// shows as today's date (in the program's one date format), a stored "0" as empty, and
// an open window gives its own texts.
TEST_F(WordReport, HeaderTextsAreThoseTheProjectWindowShows) {
  // A fixed today keeps the shown date predictable.
  ws.today = [] { return QDate(2026, 12, 13); };
  const QString today = QStringLiteral("2026-12-13");
  // Records 7 to 10 feed texts 0 to 3. The name is trimmed, and the stored "0" in record 8 comes
  // out empty.
  ws.testRecords[7].hdrLongText = " SZ1 ";
  ws.testRecords[8].hdrText = "0";
  ws.testRecords[10].hdrText = "1200";
  const struct {
    const char* stored;
    QString shown;
  } dates[] = {{"", today}, {"   ", today}, {"2026-11-02", QStringLiteral("2026-11-02")}};
  for (const auto& d : dates) {
    // With Form11 closed, the texts come from the stored records rather than the window.
    f.dialogs.close(DialogId::Form11);
    ws.testRecords[9].hdrText = d.stored;
    const ProjectTexts t = projectTextsOfForm(f);
    EXPECT_EQ(t[0], QStringLiteral("SZ1"));
    EXPECT_EQ(t[1], QString());
    EXPECT_EQ(t[2], d.shown) << d.stored;
    EXPECT_EQ(t[3], QStringLiteral("1200"));
    EXPECT_EQ(t[6], QStringLiteral("自平衡试验"));
    EXPECT_EQ(wordHeaderTexts(t, true)[2].trimmed(), QStringLiteral("测试日期:") + d.shown);
  }
  f.form11.Text2[2] = QStringLiteral(" 2026-12-24 ");  // typed into the open window
  EXPECT_EQ(projectTextsOfForm(f)[2], QStringLiteral("2026-12-24"));
}

// The rows of each table of a WordprocessingML body marked to repeat as its heading.
std::vector<std::vector<int>> headingRows(const QByteArray& xml) {
  std::vector<std::vector<int>> out;
  for (qsizetype at = xml.indexOf("<w:tbl>"); at >= 0; at = xml.indexOf("<w:tbl>", at + 1)) {
    const QByteArray table = xml.mid(at, xml.indexOf("</w:tbl>", at) - at);
    std::vector<int> rows;
    int r = 0;
    for (qsizetype row = table.indexOf("<w:tr>"); row >= 0; row = table.indexOf("<w:tr>", row + 1)) {
      ++r;
      if (table.mid(row, table.indexOf("</w:tr>", row) - row).contains("<w:trPr><w:tblHeader/></w:trPr>")) rows.push_back(r);
    }
    out.push_back(rows);
  }
  return out;
}

// Every table of the report marks its heading rows (the summary: the header texts and the
// captions) to repeat at the top of each page it runs on; a summary of 300 load steps shows
// its captions on each of its pages in a word processor.
TEST_F(WordReport, TablesMarkTheirHeadingRowsToRepeatOnEachPage) {
  addReading("--:--", 100, {});
  addReading("08:00", 100, {1.00f, 1.20f});
  ws.testRecords[0].lsMinutes = "0";
  ws.loadSettlementRowCount = 1;
  for (int k = 0; k < 300; ++k)
    ws.downwardStepPoints.push_back({float(100 * (k + 1)), 0.1f, 0.1f * float(k + 1), "60   ", 60.0f * float(k + 1)});
  ws.lastStepIndex = 299;
  const PictureFlags flags{1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1};
  const WordDocument doc = buildWordReport(ws, flags, project(), folder());
  // The tables follow flags 1, 6, 0, 10 and 5 in that order, and their heading rows below are 3,
  // 1, 2, 2 and 2.
  ASSERT_EQ(doc.tableCount(), 5);  // summary, load-settlement, data record, raw data, anchor piles
  EXPECT_EQ(headingRows(doc.documentXml()),
            (std::vector<std::vector<int>>{{1, 2, 3}, {1}, {1, 2}, {1, 2}, {1, 2}}));

  // The second half lays out a summary-only report with LibreOffice and reads the PDF back as text
  // to see the captions on every page.
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    VKT_WRITER_UNAVAILABLE("LibreOffice (soffice) or pdftotext missing");
  PictureFlags summaryOnly{};
  summaryOnly[1] = 1;
  const QString docx = dir.filePath(QStringLiteral("summary.docx"));
  QString error;
  ASSERT_TRUE(buildWordReport(ws, summaryOnly, project(), folder()).save(docx, &error)) << error.toStdString();
  QProcess convert;
  // The UserInstallation option gives LibreOffice a profile inside the temporary folder, so it
  // does not use the user's own profile.
  convert.start(soffice, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo")),
                          QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), docx});
  ASSERT_TRUE(convert.waitForFinished(180000));
  const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(60000));
  // pdftotext separates pages with form feeds.
  const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 3);
  for (int p = 0; p < pages.size(); ++p) {
    if (!pages[p].contains(QStringLiteral("60"))) continue;  // not a page of rows (each lasted 60 min)
    EXPECT_TRUE(pages[p].contains(QStringLiteral("级数"))) << "page " << p + 1;
  }
}

TEST_F(WordReport, SavedReportOpensWithEmbeddedPictures) {
  if (!test::pythonHas("docx")) GTEST_SKIP() << "python3-docx is not installed";
  addReading("08:00", 100, {1, 2, 3, 4});
  ws.downwardStepPoints = {{100, 0.3f, 0.3f, "60   ", 60}};
  // writeReportPictures must produce all three curve pictures in the folder before the report can
  // embed them.
  writeReportPictures(ws, folder());
  for (const QString& name : {kQsPicture, kSlgQPicture, kSlgtPicture}) {
    ASSERT_TRUE(QFile::exists(dir.filePath(name))) << name;
  }
  const WordDocument doc = buildWordReport(ws, defaultFlags(), project(), folder());
  const QString path = dir.filePath("report.docx");
  QString error;
  ASSERT_TRUE(doc.save(path, &error));
  const QString out = test::runPython(
      "import sys, docx\nd = docx.Document(sys.argv[1])\n"
      "print(len(d.tables), [p.partname for p in d.part.package.parts if 'media' in str(p.partname)])\n"
      "print(d.tables[0].cell(2,0).text, d.tables[0].cell(3,1).text)\n",
      {path});
  // python-docx counts from 0, so cell(3,1) is row 4, column 2: the first step's load, 100. The
  // three pictures are stored as EMF parts.
  EXPECT_EQ(out.toStdString(),
            "4 ['/word/media/image1.emf', '/word/media/image2.emf', '/word/media/image3.emf']\n级数 100\n");
}

// A report whose curve pictures cannot be written is not written: the export says why
// and leaves the documents folder as it was (an existing report untouched, no new file).
TEST(WordReportPictures, NotWrittenFailTheExportWithTheirCause) {
  QTemporaryDir home;
  const QString documents = home.filePath(QStringLiteral("Documents"));
  ASSERT_TRUE(QDir().mkpath(documents));
  const QString existing = documents + QStringLiteral("/self-balanced-SZ1.docx");
  const QByteArray old("an earlier report");
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
  }
  // Each place is an environment under which the curve pictures cannot be written; HOME points at
  // the temporary home so the report goes to its Documents folder.
  const UnwritablePlaces unwritable;
  for (const UnwritablePlace& place : unwritable.places()) {
    SCOPED_TRACE(place.what);
    EnvValues values = unwritable.environment(place);
    values.push_back({"HOME", home.path()});
    ScopedEnv env(values);
    PrintFixture x;
    ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
    const PictureFlags flags = defaultFlags();  // the summary and the three curve pages
    // The flags go into the workspace, where the menu command reads them.
    std::copy(flags.begin(), flags.end(), x.ws.pictureFlags.begin());
    form2::MenuFileToWord_Click(x.f);
    // Exactly one message is expected: the failure, with the cause of the place tried.
    ASSERT_EQ(x.prompter.texts().size(), 1) << x.prompter.texts().join(u'|').toStdString();
    const QString text = x.prompter.texts().front();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Word文件无法写入！\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(place.cause())) << text.toStdString();
    EXPECT_EQ(QDir(documents).entryList(QDir::Files), QStringList{QStringLiteral("self-balanced-SZ1.docx")});
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
  }
}

}  // namespace
}  // namespace vkt
