// The curve pictures of Form3 on the recorded drawing surface, and the files written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstring>

#include "picturefixture.h"

namespace vkt {
namespace {

using testing::PictureTest;

// Builds the expected call lists from UTF-8 literals, so the Chinese captions compare equal as
// QString.
QStringList L(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* s : items) out << QString::fromUtf8(s);
  return out;
}

// Field order is load, settlement, minutes, then step index.
ReadingPoint R(float load, float s, float minutes, float step) { return ReadingPoint{load, s, minutes, step}; }

// --- Combined Q-s picture ------------------------------------------------------------------

TEST(PlotQS1, FrameTitlesAndLabels) {
  // Every recorded call is a text line: "begin" with the path and frame, then one line per drawing
  // call, then "end". The expectations pin positions in drawing units.
  PictureTest t;
  t.ws.settlementScale = 0.8f;
  const QString path = t.form3.plotQS1(t.dir.path());
  EXPECT_EQ(path, QDir(t.dir.path()).filePath("Qs.emf"));
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(t.ws.fileList[1], path);
  EXPECT_EQ(t.calls().front(), "begin " + path + " 0 0 16000 20000");
  // The axes cross at (800, 1000): load runs right, time runs left, and the two groups'
  // settlements run down and up, so the one frame holds four quadrants.
  EXPECT_EQ(t.calls().mid(1, 3), L({"width 2", "line 0 1000 1600 1000", "line 800 0 800 2000"}));
  for (const char* c : {"line 0 1000 40 990", "line 1600 1000 1560 1010", "line 800 2000 810 1960", "color 000000",
                        "text 1450 930 12 Q(kN)", "text 850 0 12 s(mm)", "text 0 930 12 lgt(min)",
                        "text 890 1010 12 200", "text 1450 1010 12 1000", "text 720 440 12 2.4",
                        "text 720 1520 12 2.4", "line 567 1000 567 965", "text 537 1010 12 10",
                        "text 293 1010 12 100", "text 50 1010 12 1000", "line 800 1000 820 1000"})
    EXPECT_TRUE(t.has(QString::fromUtf8(c))) << c;
  EXPECT_EQ(t.calls().back(), "end");
  // A plate test (pileTest false) switches the load label from Q(kN) to p(kPa).
  t.ws.pileTest = false;
  t.form3.plotQS1(t.dir.path());
  EXPECT_TRUE(t.has("text 1450 930 12 p(kPa)"));
}

// At the fixture's scales the downward Q-s curve uses x = 800 + 0.7·Q and y = 1000 + 36·s. For
// example, 400 kN and 2.5 mm give (1080, 1090), and the unloading point 4.8 mm gives y 1173.
TEST(PlotQS1, CurvesOfBothGroups) {
  PictureTest t;
  t.steps(t.ws.downwardStepPoints, {{200, 1.0f}, {400, 2.5f}, {600, 5.0f}, {400, 4.8f}});
  t.steps(t.ws.upwardStepPoints, {{200, 1.0f}, {400, 2.5f}, {600, 5.0f}, {400, 4.8f}});
  t.readings(t.ws.downwardReadingPoints, {R(200, 0.5f, 5, 0), R(200, 1.0f, 15, 0), R(400, 2.0f, 5, 1),
                                          R(400, 2.5f, 15, 1), R(600, 4.5f, 5, 2), R(600, 5.0f, 15, 2),
                                          R(400, 4.9f, 5, 3)});
  t.form3.plotQS1(t.dir.path());
  // Everything drawn after the last time-axis label is the curves; the downward group comes first.
  const QStringList curves = t.after("text 50 1010 12 1000");
  // s-lgt runs left as x = 800 − 233·lg t: 5 min gives 637 and 15 min gives 526. Only steps 0 to 2
  // get a curve, so the unloading step 3 is not drawn.
  const QStringList down = L({// Q-s, unloading included
                              "line 800 1000 940 1036", "point 940 1036", "line 940 1036 1080 1090", "point 1080 1090",
                              "line 1080 1090 1220 1180", "point 1220 1180", "line 1220 1180 1080 1173",
                              "point 1080 1173",
                              // s-lgQ up to the largest load
                              "line 800 1000 1148 1036", "point 1148 1036", "line 1148 1036 1193 1090",
                              "point 1193 1090", "line 1193 1090 1220 1180", "point 1220 1180",
                              // s-lgt, one curve per loading step
                              "point 637 1018", "line 637 1018 526 1036", "point 526 1036", "point 637 1072",
                              "line 637 1072 526 1090", "point 526 1090", "point 637 1162", "line 637 1162 526 1180",
                              "point 526 1180"});
  ASSERT_GE(curves.size(), down.size());
  EXPECT_EQ(curves.mid(0, down.size()), down);
  // The upward group lies above the axis with the same labels.
  EXPECT_EQ(curves.at(down.size()), "line 800 1000 940 964");
  EXPECT_TRUE(t.has("line 1193 910 1220 820"));
}

// With no data, each group draws a segment of zero length and a marker at the origin, and nothing
// else follows the frame.
TEST(PlotQS1, EmptyArraysGiveTheFrameAndMarkersAtTheOrigin) {
  PictureTest t;
  t.form3.plotQS1(t.dir.path());
  EXPECT_EQ(t.after("text 50 1010 12 1000"),
            L({"line 800 1000 800 1000", "point 800 1000", "line 800 1000 800 1000", "point 800 1000", "end"}));
}

// A settlement scale of 0 leaves no position that can be computed, so no marker is drawn, while
// the settlement labels read 0.
TEST(PlotQS1, PositionsThatCannotBeComputedAreLeftOut) {
  PictureTest t;
  t.ws.settlementScale = 0;
  t.steps(t.ws.downwardStepPoints, {{200, 1.0f}});
  t.readings(t.ws.downwardReadingPoints, {R(200, 1, 5, 0)});
  t.form3.plotQS1(t.dir.path());
  EXPECT_TRUE(t.kind("point").isEmpty());
  EXPECT_TRUE(t.has("text 720 800 12 0"));
}

// --- Q-s picture with curve marks ----------------------------------------------------------

TEST(PlotQS, FrameCurveAndWorkedMark) {
  // The Q-s picture has its origin at (200, 100) with x = 200 + 1.2·Q and y = 100 + 72·s. So 200
  // kN and 1.0 mm give (440, 172).
  PictureTest t;
  t.steps(t.ws.downwardStepPoints, {{200, 1.0f}, {400, 2.5f}});
  auto field = [&](int row, const char* v) { t.ws.testRecords[row].hdrLongText = QString::fromUtf8(v); };
  field(50, "1000");
  field(51, "12.5");
  field(52, "桩顶沉降");
  field(53, "250.7");
  field(54, " 12.5 ");
  field(55, "第二");
  field(56, "abc");
  field(57, "12mm");
  field(59, "500");
  field(60, "0.8");
  // Rows 50 and 51 give the first dashed mark at Q 1000 and s 12.5, which is x 1400 and y 1000.
  // Rows 53 and 54 give the second mark: 250.7 is labelled as 250 kN and drawn at x 500. Row 52 is
  // the caption, padded to 60 characters.
  const QString path = t.form3.plotQS(t.dir.path());
  EXPECT_EQ(t.ws.fileList[1], path);
  EXPECT_EQ(t.calls().front(), "begin " + path + " 0 0 16000 21000");
  for (const char* c : {"line 200 100 1500 100", "line 210 1960 200 2000", "text 1450 120 12 Q(kN)",
                        "text 740 1950 11 Q-s 曲线   ", "text 220 2000 12 s(mm)", "text 150 40 12 0",
                        "text 390 40 12 200", "text 1350 40 12 1000", "text 75 440 12 5.0", "line 200 1900 235 1900",
                        "line 224 100 224 120", "line 200 136 220 136"})
    EXPECT_TRUE(t.has(QString::fromUtf8(c))) << c;
  // The settlement label 0.0 at the origin is left out.
  EXPECT_FALSE(t.has("text 75 80 12 0.0"));
  const QStringList rest = t.after("text 75 1880 12 25.0");
  const QStringList expected =
      L({"point 440 172", "line 440 172 440 172", "point 440 172", "line 440 172 680 280", "point 680 280",
         "style 2", "line 200 1000 1400 1000", "line 1400 100 1400 1000"});
  EXPECT_EQ(rest.mid(0, expected.size()), expected);
  EXPECT_TRUE(t.has("text 1410 550 9 " + QStringLiteral("桩顶沉降").leftJustified(60)));
  EXPECT_TRUE(t.has("text 600 1010 9 Q=1000kN  s=12.5mm"));
  EXPECT_TRUE(t.has("line 500 100 500 1000"));
  EXPECT_TRUE(t.has("text 300 1010 9 Q=250kN  s=12.5mm"));
  // Three style changes: dashed for each of the two marks, then back to solid before the end.
  EXPECT_EQ(t.kind("style").size(), 3);  // marks 1 and 2, then solid again
  EXPECT_EQ(t.calls().mid(t.calls().size() - 2), L({"style 0", "end"}));
  // The repairs stay in the record table; the data are not marked as modified.
  EXPECT_EQ(t.ws.testRecords[56].hdrLongText.trimmed(), "0");
  EXPECT_EQ(t.ws.testRecords[57].hdrLongText.trimmed(), "0");
  EXPECT_EQ(t.ws.testRecords[54].hdrLongText.str().left(6), " 12.5 ");
  EXPECT_EQ(t.ws.testRecords[60].hdrLongText.trimmed(), "0.8");
  EXPECT_FALSE(t.ws.dataModified);
}

// With compareFlag1 set, the upward group is drawn as a second curve on the same axes. Its 0.5 mm
// gives y 136.
TEST(PlotQS, PlateTextsBlankMarksAndComparisonCurves) {
  PictureTest t;
  t.ws.pileTest = false;
  t.ws.compareFlag1 = true;
  t.steps(t.ws.downwardStepPoints, {{200, 1.0f}});
  t.steps(t.ws.upwardStepPoints, {{200, 0.5f}});
  t.ws.testRecords[50].hdrLongText = QStringLiteral("1000");
  t.ws.testRecords[51].hdrLongText = QStringLiteral("12.5");
  t.form3.plotQS(t.dir.path());
  EXPECT_TRUE(t.has("text 1450 120 12 p(kPa)"));
  EXPECT_TRUE(t.has("text 740 1950 11 p-s 曲线   "));
  EXPECT_TRUE(t.has("text 600 1010 9 p=1000kPa  s=12.5mm"));
  const QStringList up = L({"line 200 100 440 136", "point 440 136", "line 440 136 440 136", "style 2"});
  EXPECT_EQ(t.after("point 440 172").mid(0, up.size()), up);
  // The numeric mark rows left empty are written back as "0"; the caption row 55 stays empty.
  for (int row : {53, 54, 56, 57, 59, 60}) EXPECT_EQ(t.ws.testRecords[row].hdrLongText.trimmed(), "0") << row;
  EXPECT_EQ(t.ws.testRecords[55].hdrLongText.trimmed(), "");  // text rows are not tested
}

// --- s-lgQ and δ-lgU -------------------------------------------------------------------------

TEST(PlotSlogQ, DecadesAtTheirBoundaries) {
  // The decade count follows loadScale. Below 200 the axis has three decades of 400 units, from
  // 200 up to below 2000 it has four of 300, and from 2000 five of 240. In each case x = 200 +
  // width·lg Q, so Q 250 at width 300 gives 200 + 300 × 2.398 ≈ 919. Zero and negative scales fall
  // into the lowest band.
  struct Case {
    float loadScale;
    const char* lastLabel;
    const char* firstLabel;
    const char* tickOf2;
    int x250;
  } cases[] = {{2000, "text 1350 40 12 100000", "text 390 40 12 10", "line 272 100 272 120", 776},
               {1999.9f, "text 1350 40 12 10000", "text 450 40 12 10", "line 290 100 290 120", 919},
               {200, "text 1350 40 12 10000", "text 450 40 12 10", "line 290 100 290 120", 919},
               {199.9f, "text 1350 40 12 1000", "text 550 40 12 10", "line 320 100 320 120", 1159},
               {0, "text 1350 40 12 1000", "text 550 40 12 10", "line 320 100 320 120", 1159},
               {-5, "text 1350 40 12 1000", "text 550 40 12 10", "line 320 100 320 120", 1159}};
  for (const Case& c : cases) {
    PictureTest t;
    t.ws.loadScale = c.loadScale;
    t.steps(t.ws.downwardStepPoints, {{250, 0}});
    t.form3.plotSlogQ(t.dir.path());
    EXPECT_TRUE(t.has(c.lastLabel)) << c.loadScale;
    EXPECT_TRUE(t.has(c.firstLabel)) << c.loadScale;
    EXPECT_TRUE(t.has(c.tickOf2)) << c.loadScale;
    EXPECT_EQ(t.after("text 75 1880 12 25.0"),
              L({qPrintable(QStringLiteral("line 200 100 %1 100").arg(c.x250)),
                 qPrintable(QStringLiteral("point %1 100").arg(c.x250)), "end"}))
        << c.loadScale;
  }
  // At loadScale 200, Q 100 lies exactly on the second decade line: 200 + 300 × 2 = 800.
  PictureTest exact;
  exact.ws.loadScale = 200;
  exact.steps(exact.ws.downwardStepPoints, {{100, 1}});
  exact.form3.plotSlogQ(exact.dir.path());
  EXPECT_TRUE(exact.has("line 200 100 800 172"));
}

// Only the steps up to the first 300 kN are drawn; the repeated 300 kN and the unloading step
// after it are not. The settlement axis spans 5 × 0.8 = 4.0 mm over 1800 units, that is 450 per
// mm.
TEST(PlotSlogQ, StopsAtTheFirstLargestLoad) {
  PictureTest t;
  t.ws.settlementScale = 0.8f;
  t.steps(t.ws.downwardStepPoints, {{100, 1}, {300, 3}, {300, 3.5f}, {100, 2.8f}});
  const QString path = t.form3.plotSlogQ(t.dir.path());
  EXPECT_EQ(t.ws.fileList[2], path);
  EXPECT_TRUE(path.endsWith("slgQ.emf"));
  for (const char* c : {"text 75 80 12 0.0", "text 75 440 12 0.8", "text 75 1520 12 3.2", "text 75 1880 12 4.0",
                        "text 1450 120 12 lgQ(kN)", "text 740 1950 11 s-lgQ 曲线   ", "text 220 2000 12 s(mm)",
                        "line 1460 90 1500 100", "line 190 1960 200 2000", "line 200 136 215 136",
                        "line 200 460 230 460"})
    EXPECT_TRUE(t.has(QString::fromUtf8(c))) << c;
  // four decades: x = 200 + 300 lg Q; y = 100 + 450 s
  EXPECT_EQ(t.after("text 75 1880 12 4.0"),
            L({"line 200 100 800 550", "point 800 550", "line 800 550 943 1450", "point 943 1450", "end"}));
}

// Load 0 has no logarithm and is skipped. maxStepLoad 999 differs from the last load of 1000, so
// that vertex gets its line but no marker.
TEST(PlotSlogQ, LastVertexUnmarkedWithoutTheLargestLoadAndLoadZeroLeftOut) {
  PictureTest t;
  t.steps(t.ws.downwardStepPoints, {{0, 0}, {100, 1}, {1000, 2}});
  t.ws.maxStepLoad = 999;
  t.form3.plotSlogQ(t.dir.path());
  EXPECT_EQ(t.after("text 75 1880 12 25.0"),
            L({"line 200 100 800 172", "point 800 172", "line 800 172 1100 244", "end"}));
}

// The δ-lgU form flips the picture vertically, with the load axis at y 2000 and settlement rising.
// With scale 1 the axis spans 5 mm over 1800 units, so 2 mm gives y 2000 − 720 = 1280.
TEST(PlotSlogQ1, MirroredForm) {
  PictureTest t;
  t.ws.loadScale = 2000;
  t.ws.settlementScale = 1;
  t.ws.pileTest = false;
  t.steps(t.ws.downwardStepPoints, {{1, 2}});
  t.form3.plotSlogQ(t.dir.path());
  EXPECT_TRUE(t.has("text 1430 120 12 lgp(kPa)"));
  EXPECT_TRUE(t.has("text 740 1950 11 s-lgp 曲线   "));
  // The mirrored picture keeps the lgU(kN) label although pileTest is false, and it is stored in
  // the same file slot 2.
  const QString path = t.form3.plotSlogQ1(t.dir.path());
  EXPECT_EQ(t.ws.fileList[2], path);
  for (const char* c : {"line 200 2000 1500 2000", "line 200 100 200 2000", "line 1460 1990 1500 2000",
                        "line 1460 2010 1500 2000", "line 190 140 200 100", "line 210 140 200 100",
                        "text 1450 1930 12 lgU(kN)", "text 740 100 11 δ-lgU 曲线   ", "text 220 100 12 δ(mm) ",
                        "line 272 2000 272 1980", "line 440 2000 440 1965", "text 390 2030 12 10",
                        "line 200 1964 215 1964", "line 200 1640 230 1640", "text 75 1620 12 1.0",
                        "text 75 1980 12 0.0"})
    EXPECT_TRUE(t.has(QString::fromUtf8(c))) << c;
  EXPECT_EQ(t.after("text 75 180 12 5.0"), L({"line 200 2000 200 1280", "point 200 1280", "end"}));
}

// --- s-lgt, δ-lgt and s-t -----------------------------------------------------------------------

TEST(PlotSlogT, DecadesAndReadingPositions) {
  // maxStepMinutes picks the time decades. At 999 there are three decades of 400 units, so 5 min
  // gives 200 + 400 × 0.699 ≈ 480. At 1000 there are four of 300, so 5 min gives about 410.
  struct Case {
    int32_t maxMinutes;
    std::initializer_list<const char*> labels;
    int x5, x15, x60, x120;
  } cases[] = {{999, {"text 550 40 12 10", "text 950 40 12 100", "text 1350 40 12 1000"}, 480, 670, 911, 1032},
               {1000, {"text 450 40 12 10", "text 750 40 12 100", "text 1350 40 12 10000"}, 410, 553, 733, 824}};
  for (const Case& c : cases) {
    PictureTest t;
    t.ws.settlementScale = 1;
    t.readings(t.ws.downwardReadingPoints, {R(100, 2, 5, 0), R(100, 2, 15, 0), R(100, 2, 60, 0), R(100, 2, 120, 0)});
    t.ws.maxStepMinutes = c.maxMinutes;
    t.ws.maxStepLoad = 100;
    t.form3.PlotSlogT(t.dir.path());
    for (const char* l : c.labels) EXPECT_TRUE(t.has(l)) << l;
    for (int x : {c.x5, c.x15, c.x60, c.x120})
      EXPECT_TRUE(t.has(QStringLiteral("point %1 820").arg(x))) << c.maxMinutes << " " << x;
    // The mirrored s-lgt keeps the same x positions, with 2 mm at y 2000 − 720 = 1280 instead of
    // 820.
    t.form3.PlotSlogT1(t.dir.path());
    for (int x : {c.x5, c.x15, c.x60, c.x120})
      EXPECT_TRUE(t.has(QStringLiteral("point %1 1280").arg(x))) << c.maxMinutes << " " << x;
  }
}

// Each loading step up to maxLoadStepIndex gets its own curve, labelled with its number and load
// next to its last point. The unloading step 3 is left out.
TEST(PlotSlogT, OneLabelledCurvePerLoadingStep) {
  PictureTest t;
  t.readings(t.ws.downwardReadingPoints, {R(100, 1, 5, 0), R(100, 2, 15, 0), R(200, 3, 5, 1), R(200, 4, 15, 1),
                                          R(300, 5, 5, 2), R(300, 6, 15, 2), R(200, 5.5f, 5, 3)});
  t.ws.maxLoadStepIndex = 2;
  t.ws.maxStepLoad = 300;
  const QString path = t.form3.PlotSlogT(t.dir.path());
  EXPECT_EQ(t.ws.fileList[3], path);
  EXPECT_TRUE(path.endsWith("slgt.emf"));
  for (const char* c : {"text 1450 120 12 lgt(min)", "text 740 1950 11 s-lgt 曲线   ", "text 220 2000 12 s(mm)"})
    EXPECT_TRUE(t.has(QString::fromUtf8(c))) << c;
  EXPECT_EQ(t.after("text 75 1880 12 25.0"),
            L({"point 480 172", "line 480 172 480 172", "point 480 172", "line 480 172 670 244", "point 670 244",
               "text 690 254 9 (1) 100(kN)", "point 480 316", "line 480 316 670 388", "point 670 388",
               "text 690 398 9 (2) 200(kN)", "point 480 460", "line 480 460 670 532", "point 670 532",
               "text 690 532 9 (3) 300(kN)", "end"}));
  t.ws.pileTest = false;
  t.form3.PlotSlogT1(t.dir.path());
  EXPECT_TRUE(t.has("text 690 1722 9 (2) 200(kPa)"));
  EXPECT_TRUE(t.has(QString::fromUtf8("text 740 100 11 δ-lgt 曲线   ")));
  EXPECT_TRUE(t.has("text 1450 1930 12 lgt(min)"));
}

// lastReadingIndex −1 means there are no readings, so not even an origin marker is drawn.
TEST(PlotSlogT, NoReadingsNoStrayMarker) {
  PictureTest t;
  t.ws.lastReadingIndex = -1;
  t.form3.PlotSlogT(t.dir.path());
  EXPECT_TRUE(t.kind("point").isEmpty());
}

// slgtOption 1 turns the picture into a linear s-t plot, written as st.emf in slot 3 instead of
// slgt.emf. The rows come from the record table: lsLoad, the minutes as text, and settlement.
TEST(PlotST, LinearTimeAxisLabelsAndStopRules) {
  PictureTest t;
  t.ws.settlementScale = 1;
  t.ws.slgtOption = 1;
  struct Row {
    float load;
    const char* minutes;
    float s;
  } rows[] = {{100, "0", 0},   {100, "7", 1},   {100, "10", 1.5f}, {100, "15", 2},
              {200, "0", 2},   {200, "30", 3},  {100, "0", 3},     {0, "99999", 0}};
  int r = 0;
  for (const Row& row : rows) {
    DataRecord& rec = t.ws.testRecords[r++];
    rec.lsLoad = row.load;
    rec.lsMinutes = row.minutes;
    rec.settlement = row.s;
  }
  // Only the first seven rows are read; the eighth row lies beyond the count.
  t.ws.loadSettlementRowCount = 7;
  const QString path = t.form3.PlotSlogT(t.dir.path());
  EXPECT_TRUE(path.endsWith("st.emf"));
  EXPECT_EQ(t.ws.fileList[3], path);
  EXPECT_FALSE(QFileInfo::exists(QDir(t.dir.path()).filePath("slgt.emf")));
  EXPECT_EQ(t.calls().front(), "begin " + path + " 0 0 16000 22000");
  // The time axis here spans 60 minutes over 1200 units, so x = 200 + 20·t; 7 min gives 340.
  for (const char* c : {"text 150 40 12 0", "text 390 40 12 12", "text 630 40 12 24", "text 1350 40 12 60",
                        "text 75 440 12 1.0", "text 75 1880 12 5.0", "text 1450 120 12 t(min)",
                        "text 740 1950 11 s-t 曲线   ", "line 200 460 235 460", "line 224 100 224 120"})
    EXPECT_TRUE(t.has(QString::fromUtf8(c))) << c;
  EXPECT_FALSE(t.has("text 75 80 12 0.0"));
  // Step 1 runs from the origin through 7, 10 and 15 minutes. Step 2 restarts at time 0 with its
  // own settlement of 2 mm, at y 820. The unloading row that follows ends the curves without a
  // third label.
  EXPECT_EQ(t.after("text 75 1880 12 5.0"),
            L({"line 200 100 340 460", "point 340 460", "line 340 460 400 640", "point 400 640",
               "line 400 640 500 820", "point 500 820", "text 510 820 8 (1) 100(kN)", "line 200 820 800 1180",
               "point 800 1180", "text 810 1180 8 (2) 200(kN)", "end"}));

  // A load that rounds down ends the curves within its own step, without its label.
  PictureTest u;
  u.ws.slgtOption = 1;
  u.ws.testRecords[0].lsLoad = 300.4f;
  u.ws.testRecords[0].lsMinutes = "0";
  u.ws.testRecords[1].lsLoad = 299.9f;
  u.ws.testRecords[1].lsMinutes = "5";
  u.ws.testRecords[2].lsMinutes = "99999";
  // Only the first two rows count; neither gets a marker, and no "(1)" label is drawn.
  u.ws.loadSettlementRowCount = 2;
  u.form3.PlotSlogT1(u.dir.path());
  EXPECT_TRUE(u.kind("text").filter("(1)").isEmpty());
  EXPECT_TRUE(u.kind("point").isEmpty());
}

// --- Files ----------------------------------------------------------------------------------------

TEST(Form3Files, EmfWalkedRecordByRecord) {
  PictureTest t;
  t.steps(t.ws.downwardStepPoints, {{200, 1.0f}, {400, 2.5f}});
  t.readings(t.ws.downwardReadingPoints, {R(200, 0.5f, 5, 0), R(200, 1.0f, 15, 0)});
  const QString path = t.form3.plotQS1(t.dir.path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  // Reads a little-endian 32-bit value at a byte offset of the file.
  auto u32 = [&](int at) {
    uint32_t v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
  };
  ASSERT_GE(b.size(), 88);
  EXPECT_EQ(u32(0), 1u);     // EMR_HEADER
  EXPECT_EQ(u32(16), 7999u);  // device bounds: 800 x 1000 pixels, ten units each
  EXPECT_EQ(u32(20), 9999u);
  int lines = 0, ellipses = 0, texts = 0, records = 0;
  uint32_t last = 0;
  // Each EMF record starts with its type and its size in bytes. The size must be at least 8 and
  // stay inside the file, or the walk would stall or run past the end.
  for (int at = 0; at + 8 <= b.size();) {
    const uint32_t type = u32(at), size = u32(at + 4);
    ASSERT_GE(size, 8u);
    ASSERT_LE(at + int(size), b.size());
    lines += type == 54;     // EMR_LINETO
    ellipses += type == 42;  // EMR_ELLIPSE
    texts += type == 84;     // EMR_EXTTEXTOUTW
    last = type;
    ++records;
    at += int(size);
  }
  EXPECT_EQ(last, 14u);  // EMR_EOF
  // The counts of line, ellipse and text records must equal the recorded calls of each kind. Other
  // records, such as pen changes and moves, push the total above their sum.
  EXPECT_EQ(lines, t.kind("line").size());
  EXPECT_EQ(ellipses, t.kind("point").size());
  EXPECT_EQ(texts, t.kind("text").size());
  EXPECT_GT(records, lines + ellipses + texts);
}

// The PNG is the frame size divided by 20: 16000 × 21000 gives 800 × 1050, on a white background.
TEST(Form3Files, PngWithTheFramesProportionsAndUnwritableFolder) {
  PictureTest t;
  t.form3.pictureSuffix = QStringLiteral(".png");
  t.steps(t.ws.downwardStepPoints, {{200, 1.0f}, {400, 2.5f}});
  const QString path = t.form3.plotSlogQ(t.dir.path());
  EXPECT_TRUE(path.endsWith("slgQ.png"));
  const QImage image(path);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(800, 1050));
  EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::white));
  // A folder that does not exist gives an empty path instead of a file.
  EXPECT_TRUE(t.form3.plotQS1(t.dir.filePath("missing/folder")).isEmpty());
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

// Before any data file: every picture holds its whole frame, and no curve leaves a marker
// anywhere but on a point that was computed (the single empty step at load 0 and
// settlement 0 lies at the origin of the linear Q-s pictures).
TEST(Form3Frames, EmptyArraysKeepTheFrameWithoutStrayMarkers) {
  // One fixture serves every case, so the recorded calls build up. The lastIndexOf "begin" below
  // isolates the picture drawn last.
  testing::PictureTest t;
  // Each case pairs a picture method with its caption and the number of markers expected when the
  // arrays are empty.
  struct Case {
    QString (Form3::*picture)(const QString&);
    const char* title;
    int points;
  } cases[] = {{&Form3::plotQS1, "text 0 930 12 lgt(min)", 2},     {&Form3::plotQS, "text 740 1950 11 Q-s 曲线   ", 2},
               {&Form3::plotSlogQ, "text 740 1950 11 s-lgQ 曲线   ", 0},
               {&Form3::plotSlogQ1, "text 740 100 11 δ-lgU 曲线   ", 0},
               {&Form3::PlotSlogT, "text 740 1950 11 s-lgt 曲线   ", 0},
               {&Form3::PlotSlogT1, "text 740 100 11 δ-lgt 曲线   ", 0}};
  for (const Case& c : cases) {
    const QString path = (t.form3.*c.picture)(t.dir.path());
    EXPECT_FALSE(path.isEmpty()) << c.title;
    EXPECT_TRUE(t.has(QString::fromUtf8(c.title))) << c.title;
    const qsizetype begin = t.calls().lastIndexOf(QRegularExpression(QStringLiteral("begin .*")));
    const QStringList picture = t.calls().mid(begin);
    EXPECT_EQ(picture.filter(QRegularExpression(QStringLiteral("^point "))).size(), c.points) << c.title;
    // The only markers allowed lie at the origin of plotQS1 (800, 1000) or of plotQS (200, 100).
    for (const QString& p : picture.filter(QRegularExpression(QStringLiteral("^point "))))
      EXPECT_TRUE(p == "point 800 1000" || p == "point 200 100") << p.toStdString();
  }
}

}  // namespace
}  // namespace vkt
