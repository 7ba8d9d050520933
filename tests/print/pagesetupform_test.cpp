// The page setup form: load and 确  定 on the settings table, rounding of units and margins.
#include <gtest/gtest.h>

#include "print/pagesetupform.h"
#include "print/printfixture.h"

namespace vkt {
namespace {

// Every setting set here is copied into the page setup values before the form is built and loaded.
// The form then shows three things: the stored header text, the stored page number format as list
// index 4, and "abc" in the top margin box as "0". Choosing entry 1 disables Text1[3] again, which
// index 4 had enabled.
TEST(PageSetup, LoadAndStoreTheFrameSettings) {
  PrintFixture x;
  x.set(info::headerText, "页眉文字");
  x.set(info::pageNumberFormat, "4");
  x.set(info::topMarginAdd, "abc");
  x.set(info::leftMarginAdd, "2.5");
  copyPageSetupValues(x.ws);
  PageSetupForm p(x.f);
  p.Form_Load();
  EXPECT_EQ(p.Text1[0].text, "页眉文字");
  EXPECT_EQ(p.Combo1.listIndex, 4);
  EXPECT_TRUE(p.Text1[3].enabled);
  EXPECT_EQ(p.Text2[0].text, "0");
  p.Combo1.listIndex = 1;
  p.Combo1_Click();
  EXPECT_FALSE(p.Text1[3].enabled);
  p.Text2[1].text = QStringLiteral("x");
  p.Check2.value = 0;
  p.Check2_Click();
  p.Text3.text = QStringLiteral("250");
  p.Text4.text = QStringLiteral("0.5");  // would round to 0: the unit stays
  const float y = x.ws.settlementScale = 2;
  p.Command2_Click();
  EXPECT_EQ(x.ws.loadScale, 250.0f);
  EXPECT_EQ(x.ws.settlementScale, y);
  EXPECT_EQ(infoText(x.ws, info::bottomMarginAdd), "0");
  EXPECT_EQ(infoText(x.ws, info::leftMarginAdd), "2");  // halves to even
  EXPECT_EQ(infoText(x.ws, info::pageNumberFormat), "1");
  // Command2_Click stores the form and leaves the Form1 dialog open.
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::Form1));
}

// The first table types each text into all four boxes and checks the limits. Top and bottom go up
// to 400 and 800, sides up to 20, and every box goes down to -5. For example, "500" is stored as
// 400 top, 500 bottom and 20 sides. Overflowing "1e999" is stored like a huge finite number, and
// "abc" becomes 0.
TEST(PageSetup, MarginAdditionsAreStoredWithinTheRangeTheReportTakes) {
  // The same number typed into all four boxes.
  const struct {
    const char* typed;
    const char *top, *bottom, *side;
  } cases[] = {{"0", "0", "0", "0"},           {"20", "20", "20", "20"},        {"-5", "-5", "-5", "-5"},
               {"-3", "-3", "-3", "-3"},       {"45", "45", "45", "20"},        {"2.5", "2", "2", "2"},
               {"51", "51", "51", "20"},       {"500", "400", "500", "20"},     {"900", "400", "800", "20"},
               {"-6", "-5", "-5", "-5"},       {"1e9", "400", "800", "20"},     {"-1e9", "-5", "-5", "-5"},
               {"1e18", "400", "800", "20"},   {"-1e18", "-5", "-5", "-5"},     {"1e999", "400", "800", "20"},
               {"-1e999", "-5", "-5", "-5"},   {"abc", "0", "0", "0"}};
  // Left and right as a pair: the widest table keeps its room from both edges of the paper.
  const struct {
    // Worked examples from the table below show how a pair is stored. Left -30 beside 0 becomes
    // -10. The pair 50 and -30 becomes 20 and -20. The pair 2.5 and -12.5 becomes 2 and -11.
    const char *left, *right, *storedLeft, *storedRight;
  } pairs[] = {{"-10", "0", "-10", "0"},    {"0", "-10", "0", "-10"},    {"-20", "20", "-20", "20"},
               {"-30", "0", "-10", "0"},    {"5", "-15", "5", "-12"},    {"50", "-30", "20", "-20"},
               {"-1e9", "1e9", "-20", "20"}, {"2.5", "-12.5", "2", "-11"}, {"-11", "-11", "-5", "-5"}};
  // Each call builds a fresh fixture, so no case sees another's stored values. The boxes are
  // filled in the order top, bottom, left, right, and the stored texts come back in that same
  // order.
  const auto store = [](const char* top, const char* bottom, const char* left, const char* right) {
    PrintFixture x;
    copyPageSetupValues(x.ws);
    PageSetupForm p(x.f);
    p.Form_Load();
    const char* typed[4] = {top, bottom, left, right};
    for (int k = 0; k < 4; ++k) p.Text2[size_t(k)].text = QString::fromLatin1(typed[k]);
    p.Command2_Click();
    return QStringList{infoText(x.ws, info::topMarginAdd), infoText(x.ws, info::bottomMarginAdd),
                       infoText(x.ws, info::leftMarginAdd), infoText(x.ws, info::rightMarginAdd)};
  };
  for (const auto& c : cases)
    EXPECT_EQ(store(c.typed, c.typed, c.typed, c.typed), (QStringList{c.top, c.bottom, c.side, c.side})) << c.typed;
  // Top and bottom stay at 0, so only the rule between the two sides decides what is stored.
  for (const auto& c : pairs)
    EXPECT_EQ(store("0", "0", c.left, c.right), (QStringList{"0", "0", c.storedLeft, c.storedRight}))
        << c.left << " " << c.right;
}

}  // namespace
}  // namespace vkt
