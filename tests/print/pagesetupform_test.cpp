// The page setup form: load and 确  定 on the settings table, rounding of units and margins.
#include <gtest/gtest.h>

#include "print/pagesetupform.h"
#include "print/printfixture.h"

namespace vkt {
namespace {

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
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::Form1));
}

TEST(PageSetup, MarginAdditionsAreStoredWithinTheRangeTheReportTakes) {
  const struct {
    const char* typed;
    const char *top, *bottom, *side;
  } cases[] = {{"0", "0", "0", "0"},           {"20", "20", "20", "20"},        {"-5", "-5", "-5", "-5"},
               {"-3", "-3", "-3", "-3"},       {"45", "45", "45", "45"},        {"2.5", "2", "2", "2"},
               {"51", "51", "51", "50"},       {"500", "400", "500", "50"},     {"900", "400", "800", "50"},
               {"-6", "-5", "-5", "-5"},       {"1e9", "400", "800", "50"},     {"-1e9", "-5", "-5", "-5"},
               {"1e18", "400", "800", "50"},   {"-1e18", "-5", "-5", "-5"},     {"1e999", "400", "800", "50"},
               {"-1e999", "-5", "-5", "-5"},   {"abc", "0", "0", "0"}};
  for (const auto& c : cases) {
    PrintFixture x;
    copyPageSetupValues(x.ws);
    PageSetupForm p(x.f);
    p.Form_Load();
    for (auto& box : p.Text2) box.text = QString::fromLatin1(c.typed);
    p.Command2_Click();
    EXPECT_EQ(infoText(x.ws, info::topMarginAdd), QString::fromLatin1(c.top)) << c.typed;
    EXPECT_EQ(infoText(x.ws, info::bottomMarginAdd), QString::fromLatin1(c.bottom)) << c.typed;
    EXPECT_EQ(infoText(x.ws, info::leftMarginAdd), QString::fromLatin1(c.side)) << c.typed;
    EXPECT_EQ(infoText(x.ws, info::rightMarginAdd), QString::fromLatin1(c.side)) << c.typed;
  }
}

}  // namespace
}  // namespace vkt
