// The print-settings form without a window: loading, storing and defaults on the settings
// table, the controls' rules, the title protocol and the sample page.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mainwindow/dialogcommands.h"
#include "workspace/infofile.h"
#include "print/printfixture.h"
#include "print/printforms.h"
#include "print/printinfoform.h"
#include "records/savedatafile.h"
#include "report/reportparts.h"
#include "report/tables/reporttables.h"
#include "platform/vbconv.h"

namespace vkt {
namespace {

struct FormFix : PrintFixture {
  PrintInfoForm& load() { return printForms(f).loadPrintInfo(); }
  PrintInfoForm& form() { return *printForms(f).printInfo(); }
  // The form loaded with the side additions `left` and `right` stored, as the user sees it.
  PrintInfoForm& shownWithSides(const char* left, const char* right) {
    set(info::leftMarginAdd, left);
    set(info::rightMarginAdd, right);
    PrintInfoForm& p = load();
    p.shown = true;
    return p;
  }
};

TEST(PrintInfoLoad, StoredSettingsComeBackUnchanged) {
  const struct {
    InfoKey key;
    const char* text;
  } cases[] = {
      {info::printRecordTable, "1"},  {info::printSummaryTable, "0"}, {info::printQsCurve, "0"},
      {info::printConvertedCurve, "1"}, {info::printAnchorTable, "1"}, {info::printRawTable, "1"},
      {info::reducedCurves, "1"},     {info::omitCurveHeader, "1"},   {info::printEquipmentTable, "1"},
      {info::printConversionTable, "1"}, {info::headerCentred, "1"},  {info::printHeader, "1"},
      {info::headerText, "桩基检测报告"}, {info::footerText, "第二页脚"}, {info::pageNumberFormat, "4"},
      {info::pageNumberPosition, "5"}, {info::firstPageNumber, "12"}, {info::totalPages, "30"},
      {info::pageNumberScope, "3"},   {info::signOffFlags, "1010100"}, {info::topMarginAdd, "5"},
      {info::leftMarginAdd, "-3"},    {info::rightMarginAdd, "0.5"},  {info::recordTableFormat, "1"},
  };
  FormFix x;
  for (const auto& c : cases) x.set(c.key, c.text);
  x.set(info::printSlgtSlgQCurves, "0");  // leaves "s-lgt 曲线" free
  x.set(info::printSlgtCurve, "1");
  x.load();
  for (const auto& c : cases) EXPECT_EQ(infoText(x.ws, c.key), QString::fromUtf8(c.text)) << c.text;
  EXPECT_EQ(infoText(x.ws, info::printSlgtCurve), "1");
  PrintInfoForm& p = x.form();
  EXPECT_EQ(p.Check1[0].value, 1);
  EXPECT_TRUE(p.Option2);
  EXPECT_EQ(p.Combo1.listIndex, 4);
  EXPECT_TRUE(p.Text1[3].enabled);
  EXPECT_TRUE(p.scopeOption[3]);
  EXPECT_EQ(p.Text2[2].text, "-3");
}

TEST(PrintInfoLoad, TextsThatAreNotNumbersGetTheirFallbacks) {
  const struct {
    InfoKey key;
    const char* fallback;
  } cases[] = {
      {info::showPreviewPane, "1"},  {info::signOffFlags, "0010000"}, {info::printRecordTable, "0"},
      {info::printSummaryTable, "1"}, {info::printQsCurve, "1"},
      {info::printConvertedCurve, "0"}, {info::footerCentred, "0"},    {info::printEquipmentTable, "0"},
      {info::printConversionTable, "0"}, {info::unusedValue19, "0"},
      {info::recordTableFormat, "0"}, {info::printHeader, "0"},       {info::printFooter, "0"},
      {info::firstPageNumber, "1"},  {info::totalPages, "1"},         {info::pageNumberFormat, "2"},
      {info::pageNumberPosition, "2"}, {info::pageNumberScope, "2"},  {info::topMarginAdd, "0"},
      {info::rightMarginAdd, "0"},
  };
  FormFix x;
  for (const auto& c : cases) x.set(c.key, "x");
  x.set(info::printSlgtCurve, "x");
  x.load();
  for (const auto& c : cases) EXPECT_EQ(infoText(x.ws, c.key), QString::fromLatin1(c.fallback)) << c.fallback;
  // Both curve fallbacks are "1": "s-lgt 曲线", loaded after the combined page, unticks it.
  EXPECT_EQ(infoText(x.ws, info::printSlgtSlgQCurves), "0");
  EXPECT_EQ(infoText(x.ws, info::printSlgtCurve), "1");
  EXPECT_EQ(x.form().formWidth, kPrintInfoWideWidth);
}

TEST(PrintInfoLoad, PreviewPaneWidthPileTopGroupAndShortSignOffFlags) {
  FormFix x;
  x.set(info::showPreviewPane, "0");
  x.set(info::printPileTopGroup, "1");
  x.set(info::signOffFlags, "1");  // numeric but short: the missing positions count as "0"
  for (int g = 4; g < 8; ++g) x.ws.gaugeSelected[size_t(g)] = 0;
  PrintInfoForm& p = x.load();
  EXPECT_EQ(p.formWidth, kPrintInfoNarrowWidth);
  EXPECT_FALSE(p.Check5.enabled);
  EXPECT_EQ(infoText(x.ws, info::printPileTopGroup), "0");
  EXPECT_EQ(infoText(x.ws, info::signOffFlags), "1000000");
  p.setChkYuLan(1);
  EXPECT_EQ(p.formWidth, kPrintInfoWideWidth);
}

TEST(PrintInfoDefaults, RestoreDefaultsTitlesAndLists) {
  const struct {
    bool pileTest;
    const char* title;
  } cases[] = {{true, "单桩竖向抗压静载试验"}, {false, "复合地基静载试验"}};
  for (const auto& c : cases) {
    FormFix x;
    x.ws.pileTest = c.pileTest;
    x.set(info::printUpliftCurves, "1");
    x.set(info::headerText, "旧页眉");
    x.set(info::pageNumberScope, "0");
    x.set(info::printConversionTable, "1");
    PrintInfoForm& p = x.load();
    p.CmdMoRen_Click();
    p.CmdMoRen_Click();
    EXPECT_EQ(p.txtTitle.text, QString::fromUtf8(c.title));
    if (!c.pileTest) {
      EXPECT_TRUE(p.titleEdited);  // a new text in the box counts as an edit
    }
    EXPECT_EQ(p.Combo1.items.size(), 5);
    EXPECT_EQ(p.Combo2.items.size(), 6);
    EXPECT_EQ(infoText(x.ws, info::headerText), "");
    EXPECT_EQ(infoText(x.ws, info::pageNumberScope), "4");
    EXPECT_EQ(infoText(x.ws, info::printUpliftCurves), "0");
    EXPECT_EQ(infoText(x.ws, info::printConversionTable), "1");  // left alone
    EXPECT_EQ(infoText(x.ws, info::signOffFlags), "0010000");
  }
}

TEST(PrintInfoRules, CurveChoicesExcludeEachOther) {
  FormFix x;
  x.set(info::printSlgtSlgQCurves, "1");
  x.set(info::printSlgtCurve, "0");
  PrintInfoForm& p = x.load();
  p.setCheck1(3, 0);  // unticking the combined page frees "s-lgt 曲线"
  EXPECT_TRUE(p.Check1[8].enabled);
  EXPECT_EQ(p.Check1[8].value, 0);
  p.setCheck1(8, 1);
  EXPECT_EQ(p.Check1[3].value, 0);
  EXPECT_FALSE(p.Check1[3].enabled);
  p.setCheck1(8, 0);
  EXPECT_TRUE(p.Check1[3].enabled);
  EXPECT_EQ(p.Check1[3].value, 0);
  // Ticking the combined page while "s-lgt 曲线" is ticked.
  p.setCheck1(8, 1);
  p.Check1[3].enabled = true;
  p.setCheck1(3, 1);
  EXPECT_EQ(p.Check1[3].value, 1);
  EXPECT_EQ(p.Check1[8].value, 0);
  EXPECT_FALSE(p.Check1[8].enabled);
  EXPECT_EQ(infoText(x.ws, info::printSlgtCurve), "0");  // each redraw stored the boxes
}

TEST(PrintInfoRules, HiddenStCurveLocksBothBoxes) {
  FormFix x;
  x.set(info::printStCurve, "1");
  x.set(info::printSlgtSlgQCurves, "0");
  x.set(info::printSlgtCurve, "0");
  PrintInfoForm& p = x.load();
  EXPECT_EQ(p.Check1[3].value, 1);
  EXPECT_FALSE(p.Check1[3].enabled);
  EXPECT_EQ(p.Check1[8].value, 0);
  EXPECT_FALSE(p.Check1[8].enabled);
}

TEST(PrintInfoRules, UpliftSwitchRelabelsAndRetitles) {
  const struct {
    bool pileTest;
    const char* title;
  } cases[] = {{true, "单桩竖向抗拔静载试验"}, {false, "自平衡试验"}};
  for (const auto& c : cases) {
    FormFix x;
    x.ws.pileTest = c.pileTest;
    x.ws.testRecords[13].hdrText = QStringLiteral("自平衡试验");
    PrintInfoForm& p = x.load();
    // Loading ticks the hidden uplift box (as 恢复默认值 and every load fill the boxes).
    x.set(info::printUpliftCurves, "1");
    p.loadingControls = true;
    p.Loadini();
    p.loadingControls = false;
    EXPECT_EQ(p.Check1[2].caption, "U-δ 曲线 ");
    EXPECT_EQ(p.Check1[3].caption, "δ-lgt 曲线 ");
    EXPECT_EQ(p.Check1[4].caption, "δ-lgU 曲线 ");
    EXPECT_EQ(p.txtTitle.text, QString::fromUtf8(c.title));
    EXPECT_FALSE(p.titleEdited);  // loading
    p.setChkQx(6, 0);
    EXPECT_EQ(p.Check1[4].caption, "s-lgQ 曲线 ");
  }
}

TEST(PrintInfoRules, HeaderFooterEnablingAndTotalPagesBox) {
  FormFix x;
  x.set(info::printHeader, "0");
  x.set(info::printFooter, "1");
  PrintInfoForm& p = x.load();
  EXPECT_FALSE(p.Text1[0].enabled);
  EXPECT_TRUE(p.Text1[0].greyed);
  EXPECT_FALSE(p.ChkYMYJ[2].enabled);
  EXPECT_TRUE(p.Text1[1].enabled);
  EXPECT_FALSE(p.Text1[1].greyed);
  p.setChkYMYJ(2, 1);
  p.setChkYMYJ(0, 1);
  EXPECT_TRUE(p.Text1[0].enabled);
  EXPECT_TRUE(p.ChkYMYJ[2].enabled);
  p.setChkYMYJ(0, 0);
  EXPECT_EQ(p.ChkYMYJ[2].value, 1);  // its tick stays
  p.setCombo1(4);
  EXPECT_TRUE(p.Text1[3].enabled);
  p.setCombo1(1);
  EXPECT_FALSE(p.Text1[3].enabled);
  const struct {
    int box;
    char16_t key;
    bool passes;
  } keys[] = {{2, u'0', true}, {3, u'9', true}, {2, u'\b', true}, {2, u'-', false},
              {3, u'.', false}, {2, u'a', false}, {0, u'a', true}, {1, u'-', true}};
  for (const auto& k : keys) EXPECT_EQ(PrintInfoForm::Text1_KeyPress(k.box, QChar(k.key)), k.passes) << k.box;
}

// The margin boxes' messages: above 20 or no number; a top or bottom number below -5; a side
// number below what the pair's room allows.
const QString above = QStringLiteral("请输入小于 20 的数字！");
const QString below = QStringLiteral("请输入 -5 到 20 之间的数字！");
QString from(int least) { return QStringLiteral("请输入 %1 到 20 之间的数字！").arg(least); }

// A margin box takes numbers up to 20; above 20 (or not a number) it says so at once. The
// top and bottom boxes take them from -5 and name that range below it; the left and right
// boxes keep a number up to 20 and, when the box is left, judge it beside the other side's:
// one that leaves the widest table too little room brings the whole numbers that leave it.
// A number refused at once empties the box, which gets the focus back, and an empty box
// becomes 0 when it loses the focus (a side box, where 0 leaves too little room, the nearest
// whole number that leaves it); a side number judged when left becomes that number too.
TEST(PrintInfoRules, MarginBoxesTakeNumbersFromTheLeastUpToTwenty) {
  const struct {
    int box;
    const char *left, *right;  // the side additions stored before the form loads
    const char* typed;
    QString message;  // none when empty
    const char* after;
    QString leaveMessage = {};           // shown when the box is left; none when empty
    const char* afterLeaving = nullptr;  // the box's text once left, where the test names it
  } cases[] = {
      {1, "0", "0", "20", {}, "20"},         {1, "0", "0", "-5", {}, "-5"},
      {1, "0", "0", "0.5", {}, "0.5"},       {1, "0", "0", "-4.5", {}, "-4.5"},
      {1, "0", "0", "-0.5", {}, "-0.5"},     {1, "0", "0", "20.5", above, ""},
      {1, "0", "0", "21", above, ""},        {1, "0", "0", "ab", above, ""},
      {1, "0", "0", "", {}, ""},             {1, "0", "0", "1e999", above, ""},
      {1, "0", "0", "-5.5", below, ""},      {1, "0", "0", "-6", below, ""},
      {1, "0", "0", "-1e9", below, ""},      {1, "0", "0", "-1e999", below, ""},
      {1, "-10", "0", "-6", below, ""},      {0, "0", "0", "-10", below, ""},
      // Left and right: the tables widen by their sum and move away from a positive side.
      {2, "0", "0", "-10", {}, "-10"},       {2, "0", "0", "-10.5", {}, "-10.5", from(-10), "0"},
      {2, "0", "0", "-1e9", {}, "-1e9", from(-10), "0"},
      {2, "0", "0", "-1e999", {}, "-1e999", from(-10), "0"},
      {2, "0", "0", "20", {}, "20"},         {2, "0", "0", "21", above, ""},
      {2, "0", "0", "ab", above, ""},        {2, "0", "-4", "-6", {}, "-6"},
      {2, "0", "-4", "-7", {}, "-7", from(-6), "0"},
      {3, "20", "0", "-20", {}, "-20"},      {3, "20", "0", "-21", {}, "-21", from(-20), "0"},
      {2, "0", "20", "-20", {}, "-20"},      {3, "5", "0", "-12", {}, "-12"},
      {3, "5", "0", "-15", {}, "-15", from(-12), "0"},
      {2, "10", "-15", "9", {}, "9"},        {2, "10", "-15", "5", {}, "5", from(9), "9"},
      {2, "10", "-15", "1e999", above, ""},  {3, "-10", "0", "0.5", {}, "0.5"},
  };
  for (const auto& c : cases) {
    FormFix x;
    PrintInfoForm& p = x.shownWithSides(c.left, c.right);
    int focus = -1;
    p.focusMarginBox = [&](int i) { focus = i; };
    const std::string label = std::to_string(c.box) + " " + c.left + " " + c.right + ": " + c.typed;
    p.setText2(c.box, QString::fromLatin1(c.typed));
    EXPECT_EQ(p.Text2[size_t(c.box)].text, QString::fromLatin1(c.after)) << label;
    ASSERT_EQ(x.prompter.log.size(), c.message.isEmpty() ? 0u : 1u) << label;
    if (!c.message.isEmpty()) {
      EXPECT_EQ(x.prompter.log[0].text, c.message) << label;
      EXPECT_EQ(x.prompter.log[0].title, "提示");
      EXPECT_EQ(x.prompter.log[0].icon, MsgIcon::Critical);
      EXPECT_EQ(focus, c.box) << label;
    }
    focus = -1;
    p.Text2_LostFocus(c.box);
    if (p.Text2[size_t(c.box)].text.isEmpty()) ADD_FAILURE() << "an empty box becomes 0 when it loses the focus";
    if (c.afterLeaving) {
      EXPECT_EQ(p.Text2[size_t(c.box)].text, QString::fromLatin1(c.afterLeaving)) << label;
    }
    EXPECT_TRUE(sideAdditionsFit(*parseNumber(p.Text2[2].text), *parseNumber(p.Text2[3].text))) << label;
    const size_t messages = (c.message.isEmpty() ? 0u : 1u) + (c.leaveMessage.isEmpty() ? 0u : 1u);
    ASSERT_EQ(x.prompter.log.size(), messages) << label;
    if (!c.leaveMessage.isEmpty()) {
      EXPECT_EQ(x.prompter.log.back().text, c.leaveMessage) << label;
      EXPECT_EQ(x.prompter.log.back().title, "提示");
      EXPECT_EQ(x.prompter.log.back().icon, MsgIcon::Critical);
      EXPECT_EQ(focus, c.box) << label;
    }
  }
}

// Types `keys` into margin box `box` one key at a time, as the dialog hands them over: the
// box is emptied first (the keys replace what it held), then each key adds to its text.
void typeMargin(PrintInfoForm& p, int box, const char* keys) {
  p.setText2(box, QString());
  for (const char* k = keys; *k; ++k) p.setText2(box, p.Text2[size_t(box)].text + QLatin1Char(*k));
}

// Typed key by key, a margin box refuses at once only a text that can no longer become a
// number it takes; a sign or a point alone waits for its digits, and a side number below
// what the pair's room allows waits until the box is left, which judges it beside the other
// side's box (the range and the nearest whole number that leaves the room, as an emptied box
// gets it). A sign or a point left alone becomes what an empty box becomes.
TEST(PrintInfoRules, MarginBoxesTakeWhatIsTypedKeyByKey) {
  const struct {
    int box;
    const char *left, *right;  // the side additions stored before the form loads
    const char* keys;
    std::vector<QString> typedMessages;
    const char* afterTyping;   // the box's text after the keys
    QString leaveMessage;      // none when empty
    const char* afterLeaving;  // the box's text once it was left
  } cases[] = {
      {2, "10", "-12", "12", {}, "12", {}, "12"},
      {2, "20", "-20", "18", {}, "18", {}, "18"},
      {2, "20", "-20", "20", {}, "20", {}, "20"},
      {2, "0", "0", "-5", {}, "-5", {}, "-5"},
      {3, "0", "0", "-5", {}, "-5", {}, "-5"},
      {3, "20", "-20", "-19.5", {}, "-19.5", {}, "-19.5"},
      {0, "0", "0", "-5", {}, "-5", {}, "-5"},
      {1, "0", "0", "-4.5", {}, "-4.5", {}, "-4.5"},
      {2, "0", "0", "21", {above}, "", {}, "0"},
      {2, "0", "0", "20.5", {above}, "", {}, "0"},
      {3, "0", "0", "abc", {above, above, above}, "", {}, "0"},
      {0, "0", "0", "21", {above}, "", {}, "0"},
      {1, "0", "0", "-6", {below}, "", {}, "0"},
      {2, "10", "-12", "1", {}, "1", from(4), "4"},
      {2, "0", "0", "-15", {}, "-15", from(-10), "0"},
      {3, "20", "0", "-25", {}, "-25", from(-20), "0"},
      {2, "10", "-12", "-", {}, "-", {}, "4"},
      {3, "0", "0", ".", {}, ".", {}, "0"},
      {2, "0", "0", "-.", {}, "-.", {}, "0"},
      {0, "0", "0", "-", {}, "-", {}, "0"},
  };
  for (const auto& c : cases) {
    FormFix x;
    PrintInfoForm& p = x.shownWithSides(c.left, c.right);
    int focus = -1;
    p.focusMarginBox = [&](int i) { focus = i; };
    const std::string label = std::to_string(c.box) + " " + c.left + " " + c.right + ": " + c.keys;
    typeMargin(p, c.box, c.keys);
    EXPECT_EQ(p.Text2[size_t(c.box)].text, QString::fromLatin1(c.afterTyping)) << label;
    ASSERT_EQ(x.prompter.log.size(), c.typedMessages.size()) << label;
    for (size_t k = 0; k < c.typedMessages.size(); ++k) {
      EXPECT_EQ(x.prompter.log[k].text, c.typedMessages[k]) << label;
      EXPECT_EQ(x.prompter.log[k].title, "提示");
      EXPECT_EQ(x.prompter.log[k].icon, MsgIcon::Critical);
      EXPECT_EQ(focus, c.box) << label;
    }
    focus = -1;
    p.Text2_LostFocus(c.box);
    EXPECT_EQ(p.Text2[size_t(c.box)].text, QString::fromLatin1(c.afterLeaving)) << label;
    const size_t leaveMessages = c.leaveMessage.isEmpty() ? 0 : 1;
    ASSERT_EQ(x.prompter.log.size(), c.typedMessages.size() + leaveMessages) << label;
    if (leaveMessages) {
      EXPECT_EQ(x.prompter.log.back().text, c.leaveMessage) << label;
      EXPECT_EQ(x.prompter.log.back().title, "提示");
      EXPECT_EQ(x.prompter.log.back().icon, MsgIcon::Critical);
      EXPECT_EQ(focus, c.box) << label;
    }
    EXPECT_TRUE(sideAdditionsFit(*parseNumber(p.Text2[2].text), *parseNumber(p.Text2[3].text))) << label;
    // A box left once is not judged again until it is typed into.
    p.Text2_LostFocus(c.box);
    EXPECT_EQ(x.prompter.log.size(), c.typedMessages.size() + leaveMessages) << label;
  }
}

// 确定 judges a side box that was typed into and not left as leaving it would, and stays
// open with the box's new number when that brings the message; the next 确定 stores it.
TEST(PrintInfoRules, OkJudgesTheSideBoxBeingTyped) {
  FormFix x;
  PrintInfoForm& p = x.shownWithSides("10", "-12");
  typeMargin(p, 2, "1");
  ASSERT_TRUE(x.prompter.log.empty());
  p.cmdOK_Click();
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("请输入 4 到 20 之间的数字！"));
  EXPECT_EQ(p.Text2[2].text, "4");
  ASSERT_EQ(printForms(x.f).printInfo(), &p);  // still open
  p.cmdOK_Click();
  EXPECT_EQ(printForms(x.f).printInfo(), nullptr);
  EXPECT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(infoText(x.ws, info::leftMarginAdd), "4");
  EXPECT_EQ(infoText(x.ws, info::rightMarginAdd), "-12");

  // A number the pair takes goes through at once.
  FormFix y;
  PrintInfoForm& q = y.shownWithSides("10", "-12");
  typeMargin(q, 2, "12");
  q.cmdOK_Click();
  EXPECT_TRUE(y.prompter.log.empty());
  EXPECT_EQ(printForms(y.f).printInfo(), nullptr);
  EXPECT_EQ(infoText(y.ws, info::leftMarginAdd), "12");
}

// The side boxes show a stored pair as the report prints it: one that leaves the widest
// table its room as it is, one beyond 20 or with too little room brought within, and a
// left addition of -10 typed beside 0 is stored and widens the summary's columns as it did.
TEST(PrintInfoRules, SideBoxesShowAndStoreThePairTheReportPrints) {
  const struct {
    const char *left, *right, *shownLeft, *shownRight;
  } cases[] = {{"-10", "0", "-10", "0"},   {"0", "-10", "0", "-10"},  {"-3", "0.5", "-3", "0.5"},
               {"-20", "20", "-20", "20"}, {"50", "50", "20", "20"},  {"49", "-30", "20", "-20"},
               {"-30", "0", "-10", "0"},   {"5", "-15", "5", "-12"},  {"-1e9", "-1e9", "-5", "-5"},
               {"1e999", "0", "20", "0"}};
  for (const auto& c : cases) {
    FormFix x;
    x.set(info::leftMarginAdd, c.left);
    x.set(info::rightMarginAdd, c.right);
    PrintInfoForm& p = x.load();
    const std::string label = std::string(c.left) + " " + c.right;
    EXPECT_EQ(p.Text2[2].text, QString::fromLatin1(c.shownLeft)) << label;
    EXPECT_EQ(p.Text2[3].text, QString::fromLatin1(c.shownRight)) << label;
  }
  FormFix x;
  PrintInfoForm& p = x.load();
  p.shown = true;
  p.setText2(2, QStringLiteral("-10"));
  EXPECT_EQ(x.prompter.log.size(), 0u);
  p.cmdOK_Click();
  EXPECT_EQ(infoText(x.ws, info::leftMarginAdd), "-10");
  EXPECT_EQ(infoText(x.ws, info::rightMarginAdd), "0");
  EXPECT_EQ(summaryColumnWidth(x.ws), std::optional<double>(1170));  // 1125 - 4.5 (L + R)
}

// An emptied side box that loses the focus beside a number 0 leaves too little room with
// becomes the nearest whole number that leaves it.
TEST(PrintInfoRules, EmptiedSideBoxBecomesTheNearestNumberThatLeavesRoom) {
  const struct {
    int box;
    const char *left, *right, *after;
  } cases[] = {{2, "10", "-15", "9"}, {3, "-10", "0", "0"}, {3, "20", "-20", "0"}, {2, "20", "-20", "18"}};
  for (const auto& c : cases) {
    FormFix x;
    PrintInfoForm& p = x.shownWithSides(c.left, c.right);
    p.setText2(c.box, QString());
    p.Text2_LostFocus(c.box);
    EXPECT_EQ(p.Text2[size_t(c.box)].text, QString::fromLatin1(c.after)) << c.box << " " << c.left << " " << c.right;
    EXPECT_EQ(x.prompter.log.size(), 0u);
  }
}

// A side box left beside a number that no whole number fits with (the box held it while
// nobody saw the form) says why instead of naming a range.
TEST(PrintInfoRules, SideBoxBesideAPairWithNoRoomSaysWhy) {
  FormFix x;
  x.set(info::leftMarginAdd, "20");
  x.set(info::rightMarginAdd, "-20");
  PrintInfoForm& p = x.load();
  p.setText2(3, QStringLiteral("-20.35"));  // with 20 beside it the standard-61 pages keep 99.5 twips
  p.shown = true;
  p.setText2(2, QStringLiteral("19"));
  EXPECT_TRUE(x.prompter.log.empty());
  p.Text2_LostFocus(2);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("左右边距太小，表格将超出纸边！"));
  EXPECT_EQ(p.Text2[2].text, "20");  // where an emptied box's search for room ends
  // Told once: leaving the box again, or 确定, does not repeat it.
  p.Text2_LostFocus(2);
  p.cmdOK_Click();
  EXPECT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(printForms(x.f).printInfo(), nullptr);
}

TEST(SamplePage, StoredAdditionsBeyondTheRangeKeepTheSampleOnThePage) {
  const struct {
    const char *top, *bottom, *left, *right;
  } cases[] = {{"1e18", "1e18", "-1e18", "1e18"},
               {"-1e9", "1e9", "1e9", "-1e9"},
               {"1e999", "1e999", "1e999", "1e999"},
               {"-1e999", "-1e999", "-1e999", "-1e999"}};
  for (const auto& c : cases) {
    FormFix x;
    x.set(info::topMarginAdd, c.top);
    x.set(info::bottomMarginAdd, c.bottom);
    x.set(info::leftMarginAdd, c.left);
    x.set(info::rightMarginAdd, c.right);
    const ReportDocument& vp = x.load().vpDemo;
    const std::string label = std::string(c.top) + " " + c.bottom + " " + c.left + " " + c.right;
    EXPECT_GE(vp.pageHeight() - vp.marginTop() - vp.marginBottom(), 1440) << label;  // an inch
    EXPECT_GT(vp.pageWidth() - vp.marginLeft() - vp.marginRight(), vp.pageWidth() / 2) << label;
    ASSERT_EQ(vp.tables().size(), 1u) << label;
    const ReportTable& t = vp.tables()[0];
    double width = 0;
    for (double w : t.colWidths) {
      EXPECT_GT(w, 0) << label;
      width += w;
    }
    EXPECT_LT(width, vp.pageWidth()) << label;
    for (double h : t.rowHeights) EXPECT_LT(h, vp.pageHeight()) << label;
  }
}

TEST(PrintInfoRules, AxisUnitsManualAutomaticAndNeverZero) {
  FormFix x;
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
  PrintInfoForm& p = x.load();
  EXPECT_EQ(p.Check6.value, 1);
  EXPECT_FALSE(p.Text5.enabled);
  p.setCheck6(0);
  EXPECT_TRUE(x.ws.manualAxisScale);
  EXPECT_TRUE(p.Text5.enabled);
  p.setText5(QStringLiteral("500"));
  EXPECT_EQ(x.ws.loadScale, 500.0f);
  EXPECT_EQ(x.ws.testRecords[38].hdrLongText.trimmed(), "500");
  for (const char* bad : {"", "x", "0", "-2"}) {
    p.setText6(QString::fromLatin1(bad));
    EXPECT_GT(x.ws.settlementScale, 0.0f) << bad;
  }
  p.setText6(QStringLiteral("2.5"));
  EXPECT_EQ(x.ws.settlementScale, 2.5f);
  EXPECT_EQ(x.ws.testRecords[39].hdrLongText.trimmed(), "2.50");
  p.setText6(QStringLiteral("abc"));
  p.storeControls();
  EXPECT_EQ(x.ws.settlementScale, 2.5f);
  p.setCheck6(1);
  EXPECT_FALSE(x.ws.manualAxisScale);
  EXPECT_NE(x.ws.loadScale, 500.0f);  // computed afresh
  EXPECT_EQ(p.Text6.text, format00(x.ws.settlementScale));
}

// 确定 on untouched print settings stores the automatic units in the test; a copy saved
// so opens on those units, and a file without units opened after it is drawn on its own
// automatic scales, as on a fresh start, with 系统自动调整 ticked.
TEST(PrintInfoRules, AFileWithoutUnitsOpenedAfterOneWithUnitsDrawsOnAutomaticScales) {
  FormFix fresh;  // the print settings as the dialog's load repairs them, then PB1
  fresh.load().Command6_Click();

  FormFix x;
  ASSERT_TRUE(x.open("top-loaded-SY2.zph"));
  PrintInfoForm& p = x.load();
  ASSERT_EQ(p.Check6.value, 1);
  p.cmdOK_Click();
  EXPECT_EQ(x.ws.testRecords[38].hdrLongText.trimmed(), numberText(x.ws.loadScale));
  const QString copy = x.path("SY2-copy.zph");
  x.prompter.fileNames.push_back(copy);
  form2::aSave_Click(x.f);
  x.prompter.fileNames.push_back(copy);
  form2::openFile_Click(x.f);
  ASSERT_EQ(x.ws.dataFilePath, copy);
  EXPECT_TRUE(x.ws.manualAxisScale);  // a file with units opens on them
  EXPECT_EQ(x.load().Check6.value, 0);
  x.form().Command6_Click();

  x.f.Picture1.clearCalls();
  fresh.f.Picture1.clearCalls();
  ASSERT_TRUE(x.open("plate-PB1.zph"));
  ASSERT_TRUE(fresh.open("plate-PB1.zph"));
  EXPECT_FALSE(x.ws.manualAxisScale);
  EXPECT_EQ(x.ws.loadScale, fresh.ws.loadScale);
  EXPECT_EQ(x.ws.settlementScale, fresh.ws.settlementScale);
  EXPECT_LT(x.ws.loadScale, 1500.0f);  // not SY2's 6000 kN over four divisions
  EXPECT_EQ(x.f.Picture1.calls().join(u'\n'), fresh.f.Picture1.calls().join(u'\n'));
  PrintInfoForm& again = x.load();
  EXPECT_EQ(again.Check6.value, 1);
  EXPECT_FALSE(again.Text5.enabled);
}

TEST(PrintInfoRules, TickingThePileTopGroupWidensTheAutomaticSettlementUnit) {
  FormFix x;
  x.set(info::printPileTopGroup, "0");
  ASSERT_TRUE(x.open(kPileTopExample));
  const float before = x.ws.settlementScale;
  float topMax = 0;
  for (int k = 0; k <= x.ws.lastStepIndex; ++k)
    topMax = std::max(topMax, std::fabs(x.ws.pileTopStepPoints[size_t(k)].cumulativeSettlement));
  ASSERT_GT(topMax, 4 * before);  // the pile-top curve would leave the chart
  PrintInfoForm& p = x.load();
  ASSERT_TRUE(p.Check5.enabled);
  p.setCheck5(1);
  p.redraw();  // the sample page stores the controls
  EXPECT_GE(4 * x.ws.settlementScale, topMax);
  EXPECT_EQ(p.Text6.text, format00(x.ws.settlementScale));
  p.cmdOK_Click();
  EXPECT_GE(4 * x.ws.settlementScale, topMax);
  // Cleared again: back to the unit of the other groups.
  PrintInfoForm& q = x.load();
  q.setCheck5(0);
  q.cmdOK_Click();
  EXPECT_EQ(x.ws.settlementScale, before);
}

TEST(PrintInfoShow, AFormLeftFromAHiddenLoadShowsTheCurrentTest) {
  FormFix x;
  x.set(info::printPileTopGroup, "1");
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));  // no pile-top gauge
  form2::menutoword_Click(x.f);                  // 生成Word文档, the file dialog cancelled
  ASSERT_NE(printForms(x.f).printInfo(), nullptr);
  EXPECT_FALSE(x.form().Check5.enabled);
  // The same test: 打印设置 shows the form as it was left.
  x.form().selectedTab = 3;
  form2::printSetup_Click(x.f);
  EXPECT_EQ(x.form().selectedTab, 3);

  ASSERT_TRUE(x.open(kPileTopExample));
  x.set(info::printPileTopGroup, "1");
  form2::printSetup_Click(x.f);
  ASSERT_NE(printForms(x.f).printInfo(), nullptr);
  EXPECT_EQ(x.form().selectedTab, 0);  // loaded afresh
  EXPECT_TRUE(x.form().Check5.enabled);
  EXPECT_EQ(x.form().Check5.value, 1);
  EXPECT_EQ(infoText(x.ws, info::printPileTopGroup), "1");

  // An edited reading counts as a changed test too.
  x.form().selectedTab = 3;
  form2::printSetup_Click(x.f);
  EXPECT_EQ(x.form().selectedTab, 3);
  x.ws.testRecords[3].gauge[4] += 1;
  form2::printSetup_Click(x.f);
  EXPECT_EQ(x.form().selectedTab, 0);
}

TEST(PrintInfoTitle, OpeningIsNoEditAndAnEditedTitleIsConfirmedByOk) {
  FormFix x;
  x.ws.testRecords[13].hdrText = QStringLiteral("自平衡试验");
  PrintInfoForm& p = x.load();
  EXPECT_FALSE(p.titleEdited);
  p.cmdOK_Click();
  EXPECT_FALSE(x.ws.dataModified);
  EXPECT_FALSE(x.ws.titleConfirmed);
  EXPECT_EQ(printForms(x.f).printInfo(), nullptr);  // unloaded

  PrintInfoForm& q = x.load();
  q.setTitleText(QStringLiteral("单桩竖向抗压静载试验"));
  EXPECT_TRUE(q.titleEdited);
  q.cmdOK_Click();
  EXPECT_TRUE(x.ws.dataModified);
  EXPECT_TRUE(x.ws.titleConfirmed);
  EXPECT_EQ(x.ws.testRecords[13].hdrText.trimmed(), "单桩竖向抗压静载试验");
  // 确定 wrote the info file.
  PrintState read;
  ASSERT_TRUE(readInfoFile(read));
}

TEST(PrintInfoTitle, HiddenLoadsOfferTheOneTitleUntilOneWasConfirmed) {
  FormFix x;
  x.ws.testRecords[13].hdrText = QStringLiteral("  桩基试验  ");
  PrintInfoForm& p = printForms(x.f).reloadPrintInfoSilently();
  EXPECT_EQ(p.txtTitle.items, QStringList{QStringLiteral("自平衡试验")});
  EXPECT_EQ(x.ws.testRecords[13].hdrText.trimmed(), "桩基试验");
  EXPECT_FALSE(x.ws.printSilently);
  x.ws.titleConfirmed = true;
  PrintInfoForm& q = printForms(x.f).reloadPrintInfoSilently();
  EXPECT_TRUE(q.txtTitle.items.isEmpty());
}

TEST(PrintInfoExit, ExitKeepsTheRedrawnSettingsInMemoryOnly) {
  FormFix x;
  x.set(info::printRecordTable, "0");
  // The file as the settings stand, not as an earlier test's 确定 left it.
  ASSERT_TRUE(saveInfoFile(x.ws, x.prompter));
  PrintInfoForm& p = x.load();
  p.setCheck1(0, 1);
  p.Command6_Click();
  EXPECT_EQ(printForms(x.f).printInfo(), nullptr);
  EXPECT_EQ(infoText(x.ws, info::printRecordTable), "1");
  PrintState read;
  ASSERT_TRUE(readInfoFile(read));
  EXPECT_EQ(infoText(read, info::printRecordTable), "0");
}

// ---- the sample page ----

TEST(SamplePage, HeaderAndFooterTexts) {
  const struct {
    bool top, printed, centred;
    int position;
    const char* pattern;
    bool noNumbers;
    const char* expected;
  } cases[] = {
      {true, false, false, 3, "", false, "||"},
      {true, false, false, 3, "%d", true, "|| "},
      {true, true, true, 3, "", true, "|H|"},
      {false, true, false, 1, "%d", false, "H  %d||"},
      {true, false, false, 1, "%d", false, "||"},
      {true, true, true, 3, "%d", false, "|H|%d"},
      {true, true, true, 4, "%d", false, "%d|H|"},
      {true, true, true, 5, "%d", false, "|H  %d|"},
      {true, true, false, 3, "%d", false, "H||%d"},
      {true, true, false, 5, "%d", false, "H|%d|"},
      {false, false, false, 2, "第 %d 页", false, "|第 %d 页|"},
      {false, false, false, 0, "%d", false, "||%d"},
      {false, false, false, 1, "%d", false, "%d||"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sampleHeaderFooter(c.top, c.printed, c.centred, QStringLiteral("H"), c.position,
                                 QString::fromUtf8(c.pattern), c.noNumbers),
              QString::fromUtf8(c.expected))
        << c.expected;
  EXPECT_EQ(samplePageNumberPattern(4), "第 %d 页 共 10 页");
  EXPECT_EQ(samplePageNumberPattern(-1), "");
}

TEST(SamplePage, MarginsTableAndRulesFollowTheSettings) {
  FormFix x;
  x.set(info::printHeader, "1");
  x.set(info::printFooter, "1");
  PrintInfoForm& p = x.load();
  const ReportDocument& vp = p.vpDemo;
  ASSERT_EQ(vp.pageCount(), 1);
  EXPECT_EQ(vp.pageBorder(), ReportDocument::kBorderBoth);
  const int top = vp.marginTop();
  ASSERT_EQ(vp.tables().size(), 1u);
  const ReportTable& t = vp.tables()[0];
  const double widths[] = {900, 650, 1100, 700, 900, 700, 1250, 700, 900, 1200};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(t.colWidths[size_t(c)], widths[c]);
  EXPECT_EQ(t.rowHeights[2], 10500);
  // Top addition 5 on repeated redraws: 50 twips once, never more.
  p.setText2(0, QStringLiteral("5"));
  p.PrintDemo();
  p.PrintDemo();
  EXPECT_EQ(vp.marginTop(), top + 50);
  EXPECT_EQ(vp.tables()[0].rowHeights[2], 10475);
  p.setChkYMYJ(7, 0);
  EXPECT_EQ(vp.pageBorder(), ReportDocument::kBorderHeader);
  EXPECT_EQ(vp.findText(QStringLiteral("自平衡试验曲线图")) != nullptr, true);
}

TEST(SamplePage, CurveLayoutsAndSignOffLine) {
  const struct {
    const char* reduced;
    const char* qs;
    const char* slgt;
    const char* third;
    int pictures;
  } cases[] = {{"0", "0", "0", "0", 1}, {"1", "0", "0", "0", 0}, {"1", "1", "0", "0", 1},
               {"1", "1", "1", "1", 3}, {"1", "1", "0", "1", 2}, {"1", "0", "1", "1", 2}};
  for (const auto& c : cases) {
    FormFix x;
    x.set(info::reducedCurves, c.reduced);
    x.set(info::printQsCurve, c.qs);
    x.set(info::printSlgtSlgQCurves, c.slgt);
    x.set(info::printSlgtCurve, "0");
    x.set(info::printConvertedCurve, c.third);
    x.set(info::signOffFlags, "0000100");
    PrintInfoForm& p = x.load();
    int pictures = 0;
    for (const PageItem& item : p.vpDemo.page(0).items) pictures += item.kind == PageItem::Picture;
    EXPECT_EQ(pictures, c.pictures) << c.reduced << c.qs << c.slgt << c.third;
    EXPECT_NE(p.vpDemo.findText(QStringLiteral("试 验：") + QString(20, u' ') + QStringLiteral("资料整理：") +
                                QString(17, u' ') + QStringLiteral("效 核：")),
              nullptr);
  }
}

}  // namespace
}  // namespace vkt
