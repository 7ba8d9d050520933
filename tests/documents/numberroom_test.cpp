// The pieces a line breaks between, and the sizes and lines of the Word documents' cell texts
// in the widest face a word processor substitutes for a missing 宋体.
#include <gtest/gtest.h>

#include <QStringList>

#include "documents/numberroom.h"
#include "support/scriptedprompter.h"

namespace vkt {
namespace {

QStringList piecesOf(const QString& text, bool brackets = false) {
  QStringList out;
  for (QStringView piece : textPieces(text, brackets)) out << piece.toString();
  return out;
}

// A line breaks where the Unicode rule lets it, and after a hyphen, slash, plus sign, tilde
// or comma between Latin letters and digits; never inside a number with its sign or an
// exponent, between two Latin letters, digits or points, before a closing mark or between a
// character and its combining mark; a mark goes with the piece before it.
TEST(NumberRoom, TextPiecesKeepNumbersWithTheirSignsAndMarksWithTheirWords) {
  const struct {
    const char* text;
    QStringList pieces;
  } cases[] = {
      {"ZH-2023-0518-A123456", {"ZH-", "2023-", "0518-", "A123456"}},
      {"K123+456.789~K124+567.890", {"K123+", "456.789~", "K124+", "567.890"}},
      {"K12+345.6~K12+400.5", {"K12+", "345.6~", "K12+", "400.5"}},
      {"-2.000~-35.000", {"-2.000~", "-35.000"}},
      {"DK12/2023/0518", {"DK12/", "2023/", "0518"}},
      {"DK1,DK2,DK3,DK4", {"DK1,", "DK2,", "DK3,", "DK4"}},
      {"1#,2#,3#", {"1#,", "2#,", "3#"}},
      {"12.345/-0.500", {"12.345/", "-0.500"}},
      {"-12.345", {"-12.345"}},
      {"(-3.5)", {"(-3.5)"}},
      {"(+5.5)", {"(+5.5)"}},
      {"（-12.345）", {"（-12.345）"}},
      {"标高:-12.345", {"标", "高:", "-12.345"}},
      {"标高：-12.345", {"标", "高：", "-12.345"}},
      {"（黄海）-12.345", {"（黄", "海）", "-12.345"}},
      {"(1985国家)+3.500", {"(1985", "国", "家)", "+3.500"}},
      {"+4.250至-26.750", {"+4.250", "至", "-26.750"}},
      {"设计-3.600/实测-3.58", {"设", "计", "-3.600/", "实", "测", "-3.58"}},
      {"黄海高－12.345", {"黄", "海", "高", "－12.345"}},
      {"高程−12.345", {"高", "程", "−12.345"}},
      {"K12＋345.6～K12＋400.5", {"K12＋", "345.6～", "K12＋", "400.5"}},
      {"ＺＨ－２０２３", {"ＺＨ－", "２０２３"}},
      {"-2.000～-35.000", {"-2.000～", "-35.000"}},
      {"-12.345（黄海）", {"-12.345（黄", "海）"}},
      {"-12.345(黄海)", {"-12.345(黄", "海)"}},
      {"Φ800，C30", {"Φ800，", "C30"}},
      {"a:-5", {"a:", "-5"}},
      {"<-5", {"<-5"}},
      {"[-5]", {"[-5]"}},
      {"1E-05", {"1E-05"}},
      {"3E+07", {"3E+07"}},
      {"x=-.5", {"x=-.5"}},
      {"a -35", {"a ", "-35"}},
      {"+5", {"+5"}},
      {"~+5", {"~+5"}},
      {"a - b", {"a - ", "b"}},
      {"--", {"--"}},
      {"a\u0301-\u0301b", {"a\u0301-\u0301", "b"}},
      {"桩径(mm)", {"桩", "径", "(mm)"}},
      {"试桩 ZH-1", {"试", "桩 ", "ZH-", "1"}},
      {"荷载\n(kN)", {"荷", "载", "\n", "(kN)"}},
      {"12345678901234567890", {"12345678901234567890"}},
      {"", {}},
      // Brackets of every width, and every full-width form, as their half-width forms.
      {"高程［-12.345］", {"高", "程", "［-12.345］"}},
      {"高程[-12.345]", {"高", "程", "[-12.345]"}},
      {"ZH｛-1｝", {"ZH｛-1｝"}},
      {"PHC-500［C80］", {"PHC-", "500［C80］"}},
      {"PHC-500(C80)", {"PHC-", "500(C80)"}},
      {"桩型【C30】", {"桩", "型", "【C30】"}},
      {"〖-3.5〗", {"〖-3.5〗"}},
      {"｟+1｠", {"｟+1｠"}},
      {"（黄海）－12.345", {"（黄", "海）", "－12.345"}},
      {"１Ｅ－０５", {"１Ｅ－０５"}},
      {"高程＝-12.345", {"高", "程", "＝-12.345"}},
      {"高程=-12.345", {"高", "程", "=-12.345"}},
      {"SZ-1#（补）", {"SZ-", "1#（补）"}},
      {"标高，-3.5", {"标", "高，", "-3.5"}},
      {"0.707×0.707", {"0.707×0.707"}},
      // ± and ∓ between two numbers break as + does; a unit or per-mille sign stays with its number.
      {"-12.345±0.05", {"-12.345±", "0.05"}},
      {"3.5∓0.2", {"3.5∓", "0.2"}},
      {"±0.000相当于+14.250", {"±0.000", "相", "当", "于", "+14.250"}},
      {"配筋率0.65‰", {"配", "筋", "率", "0.65‰"}},
      {"25℃", {"25℃"}},
      {"0.5㎡", {"0.5㎡"}},
      {"—12.345", {"—12.345"}},
      // Full-width codes and numbers keep together as their half-width forms.
      {"高程１２３４５６７", {"高", "程", "１２３４５６７"}},
      {"型号ＰＨＣ５００ＡＢ", {"型", "号", "ＰＨＣ５００ＡＢ"}},
      {"－１２．３４５ｍ", {"－１２．３４５ｍ"}},
      // A pair of dashes or ellipses is one mark.
      {"PHC——500", {"PHC——", "500"}},
      {"SZ——12", {"SZ——", "12"}},
      {"钻孔——灌注桩", {"钻", "孔——", "灌", "注", "桩"}},
      {"-3.5……-28.5", {"-3.5……-28.5"}},
      {"标高——-12.5", {"标", "高", "——-12.5"}},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(piecesOf(text), c.pieces) << c.text;
    EXPECT_EQ(piecesOf(text).join(QString()), text) << c.text;
  }
  // A piece with no room even at the least size also breaks where it parts no number from
  // its digits or sign and leaves no bracket at the wrong end of a line: after "×", "*", "/",
  // "=", after a letter before a digit, before an opening bracket, after a closing one, before
  // a number's sign; a number in brackets stays whole.
  const struct {
    const char* text;
    QStringList pieces;
  } tight[] = {
      {"（-12.345）", {"（-12.345）"}},
      {"(+5.5)", {"(+5.5)"}},
      {"标高:-12.345", {"标", "高:", "-12.345"}},
      {"ZH-2023 -1", {"ZH-", "2023 ", "-1"}},
      {"0.707×0.707", {"0.707×", "0.707"}},
      {"0.5*0.5", {"0.5*", "0.5"}},
      {"Φ=800", {"Φ=", "800"}},
      {"PHC-500(125)AB-C80", {"PHC-", "500", "(125)", "AB-", "C", "80"}},
      {"PHC500AB125", {"PHC", "500", "AB", "125"}},
      {"高程［-12.345］", {"高", "程", "［-12.345］"}},
      {"ZH-A(-1.5)", {"ZH-", "A", "(-1.5)"}},
      {"1E-05", {"1E-05"}},
      {"2.5E-05m", {"2.5E-05m"}},
      {"12345678901234567890", {"12345678901234567890"}},
      {"PHC——500", {"PHC——", "500"}},
      {"-3.5……-28.5", {"-3.5……", "-28.5"}},
      {"-12.345±0.05", {"-12.345±", "0.05"}},
      {"3.5∓0.2", {"3.5∓", "0.2"}},
      {"含水率±1.2%", {"含", "水", "率", "±1.2%"}},
  };
  for (const auto& c : tight) EXPECT_EQ(piecesOf(QString::fromUtf8(c.text), true), c.pieces) << c.text;
}

// A code too wide for its line breaks after a letter before a digit first, and only where that
// is not enough after its digits before a letter; a run of digits or letters stays whole, and
// a number that begins its word keeps its unit.
TEST(NumberRoom, ACodeBreaksBetweenItsRunsBeforeInsideThem) {
  const struct {
    const char* text;
    int room;  // characters a line holds
    QStringList pieces;
  } cases[] = {
      {"ZH2023051800012345AB", 18, {"ZH", "2023051800012345AB"}},
      {"ZH2023051800012345AB", 17, {"ZH", "2023051800012345", "AB"}},
      {"φ６００ＣＦＧ", 5, {"φ", "６００", "ＣＦＧ"}},
      {"φ８００ｍｍ", 3, {"φ", "８００ｍｍ"}},
      {"PHC500AB125", 6, {"PHC", "500AB", "125"}},
      {"12.345mm", 3, {"12.345mm"}},
      {"-12345678AB", 3, {"-12345678AB"}},
  };
  for (const auto& c : cases) {
    QStringList out;
    const PieceTooWide tooWide = [&c](QStringView piece) { return piece.trimmed().size() > c.room; };
    const QString text = QString::fromUtf8(c.text);
    for (QStringView piece : textPieces(text, tooWide)) out << piece.toString();
    EXPECT_EQ(out, c.pieces) << c.text << " in " << c.room;
  }
}

// A mark from U+2000 on is as wide as the face of the text around it sets it: Latin text
// (DejaVu Sans) sets quotation marks and primes narrow and "‰" wide, Chinese text (a CJK face)
// sets every such mark a whole em; marks with no text around count the wider of the two.
TEST(NumberRoom, MarksAreAsWideAsTheFaceAroundThemSetsThem) {
  const struct {
    const char* text;
    double ems;
  } cases[] = {
      {"“PHC”", 0.78 + 0.78 + 0.78 * 3},
      {"市“十”", 4},
      {"N31°12′", 0.78 + 0.64 * 4 + 0.78 + 0.78},
      {"率0.65‰", 1 + 0.64 * 3 + 0.34 + 1.34},  // after digits, Latin text
      {"率‰", 2},
      {"0.65‰", 0.64 * 3 + 0.34 + 1.34},
      {"‰", 1.34},
      {"—12", 1 + 0.64 * 2},
      {"±0.5", 0.84 + 0.64 * 2 + 0.34},
      {"№12", 1.09 + 0.64 * 2},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(widestSubstituteWidth(QString::fromUtf8(c.text), 1) / 20, c.ems, 1e-9) << c.text;
}

// The breaks written into a text for Qt's layout: a zero-width space where the rule breaks
// and the library does not, a word joiner where the library breaks and the rule does not (but
// beside a CJK character); numbers and texts without marks stay as they are.
TEST(NumberRoom, BreakHintsMarkWhereTheRuleAndTheLibraryDiffer) {
  const QString zw(QChar(0x200B)), wj(QChar(0x2060));
  const struct {
    QString text, written;
  } cases[] = {
      {QStringLiteral("K12+345.6~K12+400.5"), "K12+" + zw + "345.6~" + zw + "K12+" + zw + "400.5"},
      {QStringLiteral("-2.000~-35.000"), "-2.000~" + zw + "-35.000"},
      {QStringLiteral("-12.345（黄海）"), "-12.345" + wj + QStringLiteral("（黄海）")},
      {QStringLiteral("（黄海）-12.345"), QStringLiteral("（黄海）") + zw + "-12.345"},
      {QStringLiteral("SZ-1#（补）"), "SZ-" + zw + "1#" + wj + QStringLiteral("（补）")},
      {QStringLiteral("高程＝-12.345"), QStringLiteral("高程＝-12.345")},
      {QStringLiteral("ZH-2023"), "ZH-" + zw + "2023"},
      {QStringLiteral("标高:-12.345"), QStringLiteral("标高:") + zw + "-12.345"},
      {QStringLiteral("DK1,DK2"), "DK1," + zw + "DK2"},
      {QStringLiteral("a -35"), QStringLiteral("a -35")},
      {QStringLiteral("-12.345"), QStringLiteral("-12.345")},
      {QStringLiteral("2023-05-18"), QStringLiteral("2023-05-18")},
      {QStringLiteral("预应力高强混凝土管桩"), QStringLiteral("预应力高强混凝土管桩")},
      {QString(), QString()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withBreakHints(c.text), c.written) << c.text.toStdString();
    QString plain = withBreakHints(c.text);
    plain.remove(zw).remove(wj);
    EXPECT_EQ(plain, c.text);
  }
  // Every blank before a mark kept with its number, a tab or an ideographic space too, is
  // painted as a no-break space: Qt breaks after any of them.
  const QString nb(QChar(0x00A0));
  for (const QString& blanks : {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("\t"), QStringLiteral("　")})
    EXPECT_EQ(withBreakHints(QStringLiteral("温度 0.5") + blanks + QStringLiteral("℃")),
              QStringLiteral("温度 0.5") + QString(blanks.size(), QChar(0x00A0)) + QStringLiteral("℃"))
        << blanks.size();
}

// A Word document's cell text goes in as it was typed where it fits its cell on one line
// with room to spare for Writer's fonts. Where it wraps it gets a mark only where Writer's
// breaks and the rule's differ: a word joiner where Writer may break and the rule does not
// ("-" / "12.345", "+" / "3.600"), a zero-width space where Writer would not break, when
// Writer's pieces may be too wide for the cell ("K12+" / "345.6~"), and always before a
// number's sign ("高程" / "－0.5"); no joiner beside a CJK
// ideograph, after an opening bracket or before a closing mark, where Writer breaks at one or
// does not break anyway; no break is counted on before a hyphen-minus in East Asian text,
// which Writer's Chinese rules refuse ("至-26.750", "标高:-12.345" stay whole). Widths:
// 10-point text in cells with 120 twips of margins.
TEST(NumberRoom, WordCellTextsAreMarkedOnlyWhereWriterWouldBreakOtherwise) {
  const QString zw(QChar(0x200B)), wj(QChar(0x2060));
  const struct {
    QString text;
    double width;
    QString written;
  } cases[] = {
      {QStringLiteral("荷载(kN)"), 1200, QStringLiteral("荷载(kN)")},
      {QStringLiteral("荷载(kN)"), 700, QStringLiteral("荷载(kN)")},
      {QStringLiteral("测试日期:2023-05-18"), 3000, QStringLiteral("测试日期:2023-05-18")},
      {QStringLiteral("测试日期:2023-05-18"), 1500, QStringLiteral("测试日期:2023-05-18")},
      {QStringLiteral("LC-2231"), 1200, QStringLiteral("LC-2231")},
      {QStringLiteral("--:--"), 300, QStringLiteral("--:--")},
      {QStringLiteral("ZH-2023-0518-A123456"), 3000, QStringLiteral("ZH-2023-0518-A123456")},
      {QStringLiteral("ZH-2023-0518-A123456"), 1200, QStringLiteral("ZH-2023-0518-A123456")},
      {QStringLiteral("K12+345.6~K12+400.5"), 1200, "K12+" + zw + "345.6~" + zw + "K12+" + zw + "400.5"},
      {QStringLiteral("（黄海）-12.345"), 1400, QStringLiteral("（黄海）-") + wj + "12.345"},
      {QStringLiteral("+4.250至-26.750"), 1000, "+" + wj + QStringLiteral("4.250至-") + wj + "26.750"},
      {QStringLiteral("标高:-12.345"), 700, QStringLiteral("标高:-") + wj + "12.345"},
      {QStringLiteral("高程［-12.345］"), 900, QStringLiteral("高程［-") + wj + QStringLiteral("12.345］")},
      {QStringLiteral("设计（+3.600）"), 900, QStringLiteral("设计（+") + wj + QStringLiteral("3.600）")},
      {QStringLiteral("高程－0.5：桩顶"), 800,
       QStringLiteral("高程") + zw + QStringLiteral("－") + wj + QStringLiteral("0.5：桩顶")},
      {QStringLiteral("12.345/-0.500"), 1000, "12.345/" + zw + "-" + wj + "0.500"},
      {QStringLiteral("AB") + zw + QStringLiteral("CD-1234567"), 700, QStringLiteral("AB") + zw + "CD-1234567"},
      // A full-width code or number, and a mark kept across a blank, go in lines of their own,
      // which Writer cannot break otherwise; a full-width opening bracket after a spaced word
      // gets a break before it, so that Writer draws it.
      {QStringLiteral("高程１２３４５６７"), 1700, QStringLiteral("高程\n１２３４５６７")},
      {QStringLiteral("桩号ＳＺ１２３４５６"), 1800, QStringLiteral("桩号\nＳＺ１２３４５６")},
      // Where Writer, filling each line as far as it goes, ends every line between pieces
      // anyway, the text goes as typed (three characters a line here); where it would part a
      // code (four a line: "公路ＬＪ" / "３标段桩"), the lines are ended for it.
      {QStringLiteral("ＸＸ高速公路ＬＪ３标段桩基检测"), 760, QStringLiteral("ＸＸ高速公路ＬＪ３标段桩基检测")},
      {QStringLiteral("ＸＸ高速公路ＬＪ３标段桩基检测"), 940, QStringLiteral("ＸＸ高速\n公路\nＬＪ３标\n段桩基检\n测")},
      {QStringLiteral("ＳＺ－１０５"), 1400, QStringLiteral("ＳＺ－１０５")},
      {QStringLiteral("含水率 12.5 ％"), 800, QStringLiteral("含水率 12.5 ％")},
      {QStringLiteral("直径0.8 m〔圆板〕"), 1000, QStringLiteral("直径0.8 m") + zw + QStringLiteral("〔圆板〕")},
      // Dashes typed for a minus keep with their numbers.
      {QStringLiteral("—12.345/实测—3.5"), 1200, QStringLiteral("—") + wj + "12.345/" + zw + QStringLiteral("实测—") + wj + "3.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wordCellText(c.text, 10, c.width, 120), c.written) << c.text.toStdString() << " in " << c.width;
}

// A text that fits one line in the substitute face but may not in Writer's fonts goes a half
// point smaller, where it surely fits, and then as typed (Find finds it); one that surely fits
// stays at its size, and one that wraps anyway is not made smaller for it.
TEST(NumberRoom, AWordCellTextThatMayJustFitGoesSmallerRatherThanCarryMarks) {
  const struct {
    const char* text;
    double width;
    double points;
  } cases[] = {
      {"‘A’-12", 950, 9.5},  // 10 points fit the substitute face, not surely Writer
      {"（-12.345）", 1400, 10},  // full-width brackets take whole ems: surely on one line
      {"（-12.345）", 1600, 10},
      {"「-12.345」", 1400, 10},
      {"桩径(mm)", 1162, 10.5},    // wraps as it did, without marks
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const double start = QStringView(u"桩径(mm)") == text ? 10.5 : 10;
    const double points = wordCellPoints(text, start, c.width, 120);
    EXPECT_EQ(points, c.points) << c.text << " in " << c.width;
    EXPECT_EQ(wordCellText(text, points, c.width, 120), text) << c.text << " in " << c.width;
  }
}

// Odd texts (a character outside the basic plane, a lone surrogate, combining marks, marks
// only) keep every character, and no mark ever stands between a character's two halves or
// before its combining mark.
TEST(NumberRoom, BreakHintsNeverPartACharacter) {
  const QString zw(QChar(0x200B)), wj(QChar(0x2060));
  const QString texts[] = {QStringLiteral("A\U0001F600-B"), QString(QChar(0xD800)) + QStringLiteral("-1"),
                           QStringLiteral("a\u0301-\u0301b~c"), QStringLiteral("-~-~,,//++"),
                           QStringLiteral("\U00020000-12.5（\U00020001）")};
  for (const QString& text : texts) {
    const QString written = withBreakHints(text, false);
    const QString tight = withBreakHints(text, true);
    for (const QString& w : {written, tight}) {
      EXPECT_EQ(QString(w).remove(zw).remove(wj), text);
      for (qsizetype i = 1; i < w.size(); ++i)
        if (w[i] == zw[0] || w[i] == wj[0]) {
          const bool lowNext = i + 1 < w.size() && w[i + 1].isLowSurrogate();
          EXPECT_FALSE(w[i - 1].isHighSurrogate() && lowNext) << text.toStdString();
          EXPECT_FALSE(i + 1 < w.size() && w[i + 1].isMark()) << text.toStdString();
        }
    }
  }
}

// One number is kept on one line by its size; two numbers, or a number and a word, are not.
TEST(NumberRoom, OnlyOneNumberCountsAsANumber) {
  for (const char* number : {"72.350", "-2.90", "2023-05-18", "2023/05/18", "08:30", "45.0 m", "1.5m", "0.5m²",
                             "100%", "1,234.5", "+5"})
    EXPECT_TRUE(isNumberText(QString::fromUtf8(number))) << number;
  for (const char* text : {"12.345/-0.500", "1.5-2.0", "-2.000~-35.000", "5-", "2023--05", "K12+345.6", "--"})
    EXPECT_FALSE(isNumberText(QString::fromUtf8(text))) << text;
}

// The size of a Word document's cell text: as it is where it fits (numbers with the room a
// column gives them, 20 twips beyond their width); else the largest half point at which a
// number keeps one line, or at which another text's widest piece fits; never below 6 points
// unless the text is smaller to begin with.
TEST(NumberRoom, WordCellPointsFitsTheWidestPieceNeverBelowSixPoints) {
  const struct {
    const char* name;
    const char* text;
    double points, width;
    double written;
  } cases[] = {
      {"text that fits", "试桩编号", 10.5, 1062, 10.5},
      {"code in the record title block", "ZH-2023-0518-A123456", 10.5, 1062, 9.5},
      {"code with room for its widest piece", "ZH-2023-0518-A123456", 10.5, 1300, 10.5},
      {"Chinese in a narrow cell", "预应力高强混凝土管桩", 10.5, 300, 8},
      {"heading of two lines", "荷载\n(kN)", 10.5, 600, 9.5},
      {"number written smaller", "-12.345", 10.5, 700, 7},
      {"number that fits", "-12.345", 10.5, 1000, 10.5},
      {"20-digit pile number", "12345678901234567890", 10.5, 1062, 6},
      {"60-digit project name", "123456789012345678901234567890123456789012345678901234567890", 10.5, 4000, 6},
      {"cell narrower than a character", "桩", 10.5, 100, 6},
      {"number in a cell narrower than a character", "7", 10.5, 100, 6},
      {"text smaller than the least size", "ZH-2023-0518-A123456", 5, 300, 5},
      {"chainage range", "K12+345.6~K12+400.5", 10.5, 800, 8.5},
      {"chainage range in a narrow cell", "K12+345.6~K12+400.5", 10.5, 600, 6},
      {"empty text in a cell narrower than its margins", "", 10.5, 60, 10.5},
      {"blanks in a cell narrower than its margins", "   ", 10.5, 60, 10.5},
      {"line end in a cell narrower than its margins", "\n", 10.5, 60, 10.5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wordCellPoints(QString::fromUtf8(c.text), c.points, c.width, 120), c.written) << c.name;
}

// A text's lines in the substitute face: broken between its pieces, a piece wider than the
// line between characters.
TEST(NumberRoom, SubstituteLinesBreakBetweenPieces) {
  auto w = [](const char* s) { return widestSubstituteWidth(QString::fromUtf8(s), 10) + 1; };
  const struct {
    const char* text;
    double width;
    int lines;
  } cases[] = {
      {"ZH-2023-0518-A123456", w("A123456"), 4},
      {"ZH-2023-0518-A123456", w("ZH-2023-0518-"), 2},
      {"K123+456.789~K124+567.890", w("456.789~K"), 4},
      {"试桩 ZH-2023-0518-A123456", w("试桩 ZH-2023-"), 3},
      {"预应力高强混凝土管桩", w("预应力"), 4},
      {"A123456789", w("A12"), 4},
      {"荷载\n(kN)", w("荷载(kN)"), 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(substituteLineCount(QString::fromUtf8(c.text), 10, c.width), c.lines) << c.text << " in " << c.width;
}

}  // namespace
}  // namespace vkt
