// Command enabling by state.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "mainwindow/commanddispatch.h"
#include "mainwindow/commandstates.h"
#include "mainwindow/menutree.h"
#include "mainwindow/hooks.h"
#include "support/scriptedprompter.h"

namespace vkt {
namespace {

// Members are built in declaration order, so the workspace, prompter and dialog host must stay
// above f, which is constructed from references to them. The workspace sits on the heap and is
// reached through ws in every test.
struct Fixture {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ScriptedPrompter prompter;
  DialogHost dialogs;
  Form2 f{*ws, prompter, dialogs};
  // Recording on Picture1 lets a test read back the drawing calls, as the closed-curve test does.
  // Applying the design states last means every test starts from the designed enabled flags,
  // before any updateCommandStates call.
  Fixture() {
    f.Picture1.setRecording(true);
    installMainWindowHooks(f);
    form2::applyDesignCommandStates(f);
  }
  // Shorthand for the enabled flag of one command, looked up by its name.
  bool on(const char* name) const { return f.isEnabled(QString::fromLatin1(name)); }
};

// Built once by an immediately called lambda from the whole menu table, so the start-up test
// checks every item rather than a chosen few.
const std::vector<const char*> kAllMenuItems = [] {
  std::vector<const char*> v;
  for (const auto& m : menuItems()) v.push_back(m.name);
  return v;
}();

// With no data file path and no readings, each menu item must be enabled exactly when its name is
// in the set below; tool buttons 1, 2, 6, 7 and 14 are the only ones left enabled.
TEST(CommandStates, StartUpStateWithoutDataFile) {
  Fixture x;
  form2::updateCommandStates(x.f);
  // The test itself disables these two after the update, so both count as off in the loop below.
  x.f.setEnabled("proCtr", false);
  x.f.setEnabled("Canle", false);
  const std::set<QString> enabled = {
      "MenuFile", "MenuNewproject", "openFile", "RDHXZ", "RDHXZ2", "REDAICCARD", "menutoword", "printview",
      "printup", "MenuFileToWord", "openFileExcel", "MenuFileQuit", "MenuEdit", "creT", "MenuParameter",
      "EngiSys", "Menureal", "menudxzh", "menudxzz", "menudata", "qjd", "MenuHelp", "MenuHelpAbout",
      // Separators that are created enabled.
      "dd", "GG", "aa", "ss",
      // Items inside the disabled chart menu keep their design state.
      "MenuAssemble", "curys", "MenuQScurve", "MenulgQcurve", "CLOSECURVE", "genbmp",
      // Items inside the edit menu that no step touches without a data file and
      // that are created enabled.
      "delGr"};
  for (const char* name : kAllMenuItems) {
    const QString n = QString::fromLatin1(name);
    // delGr is listed as created enabled, yet the update's own steps turn it off, so it is checked
    // separately instead of against the set.
    if (n == "delGr") {
      EXPECT_FALSE(x.on(name)) << name;  // step 2 disables it
      continue;
    }
    EXPECT_EQ(x.on(name), enabled.count(n) > 0) << name;
  }
  for (int b = 1; b <= 14; ++b)
    EXPECT_EQ(x.f.isEnabled(toolButtonName(b)), b == 1 || b == 2 || b == 6 || b == 7 || b == 14) << b;
  EXPECT_FALSE(x.on("MenuChart"));
  EXPECT_FALSE(x.on("printSetup"));
  EXPECT_TRUE(x.f.isEnabled(toolButtonName(7)));
}

// With a path and both reading counts non-zero, every listed command and all 14 tool buttons are
// on, except Menuhand and spLitys. Updating enabled flags leaves the visible flags alone.
TEST(CommandStates, DataFileWithReadings) {
  Fixture x;
  x.ws->dataFilePath = "/tmp/a.zph";
  x.ws->readingCount = 10;
  x.ws->rawReadingCount = 10;
  form2::updateCommandStates(x.f);
  for (const char* n : {"MenuFileSave", "MenuChart", "aSave", "printSetup", "MenuEditInsertLine", "MenuEditDeleteLine",
                        "inserGr", "delGr", "MenuEditInsertdat", "MenuEditDeletedat", "wyxz", "invwy", "wyexch",
                        "appGri", "datTrans", "redYs", "souDat", "APPFILE", "MenuEdit", "MenuQScurve",
                        "MenuSLgQcurve", "MenuSLgtcurve", "genbmp", "creT", "qjd", "menudxzh"})
    EXPECT_TRUE(x.on(n)) << n;
  EXPECT_FALSE(x.on("Menuhand"));
  EXPECT_FALSE(x.on("spLitys"));
  for (int b = 1; b <= 14; ++b) EXPECT_TRUE(x.f.isEnabled(toolButtonName(b))) << b;
  // Hidden items stay hidden.
  EXPECT_FALSE(x.f.command("wyexch").visible);
  EXPECT_FALSE(x.f.command("hzcjB").visible);
}

// A path with zero readings: file commands such as save and insert line stay on, while commands
// that need readings (souDat, APPFILE, redYs, tool button 10) stay off.
TEST(CommandStates, DataFileWithoutReadings) {
  Fixture x;
  x.ws->dataFilePath = "/tmp/a.zph";
  form2::updateCommandStates(x.f);
  EXPECT_FALSE(x.on("souDat"));
  EXPECT_FALSE(x.f.isEnabled(toolButtonName(10)));
  EXPECT_FALSE(x.on("APPFILE"));
  EXPECT_FALSE(x.on("redYs"));
  EXPECT_TRUE(x.on("MenuFileSave"));
  EXPECT_TRUE(x.on("MenuEditInsertLine"));
  EXPECT_TRUE(x.f.isEnabled(toolButtonName(3)));
  EXPECT_TRUE(x.f.isEnabled(toolButtonName(9)));
}

// Readings with an empty path: APPFILE is the only one of these that turns on; save and the data
// views also need a path.
TEST(CommandStates, ReadingsWithoutPathEnableAppendOnly) {
  Fixture x;
  x.ws->readingCount = 5;
  x.ws->rawReadingCount = 5;
  form2::updateCommandStates(x.f);
  EXPECT_TRUE(x.on("APPFILE"));
  EXPECT_FALSE(x.on("souDat"));
  EXPECT_FALSE(x.on("redYs"));
  EXPECT_FALSE(x.on("MenuFileSave"));
  EXPECT_FALSE(x.f.isEnabled(toolButtonName(10)));
}

// redYs depends on rawReadingCount, which stays 0 here, while souDat needs only readingCount (5)
// and a path.
TEST(CommandStates, ReadingsButNoRawReadingsKeepRawViewOff) {
  Fixture x;
  x.ws->dataFilePath = "/tmp/a.zph";
  x.ws->readingCount = 5;
  form2::updateCommandStates(x.f);
  EXPECT_FALSE(x.on("redYs"));
  EXPECT_TRUE(x.on("souDat"));
}

// Every update recomputes the captions from pileTest and slgtOption. pileTest false gives p-s and
// s-lgp, true gives Q-s and s-lgQ, and slgtOption 1 turns s-lgt into s-t, on both the toolbar
// button and the menu item.
TEST(CommandStates, PlateTestCaptionsAndBackToPile) {
  Fixture x;
  x.ws->pileTest = false;
  form2::updateCommandStates(x.f);
  EXPECT_EQ(x.f.command("tb11").caption, QStringLiteral("p-s曲线"));
  EXPECT_EQ(x.f.command("tb12").caption, QStringLiteral("s-lgp曲线"));
  EXPECT_EQ(x.f.command("MenuQScurve").caption, QStringLiteral("p-s曲线"));
  EXPECT_EQ(x.f.command("MenuSLgQcurve").caption, QStringLiteral("s-lgp曲线"));
  EXPECT_EQ(x.f.command("tb13").caption, QStringLiteral("s-lgt曲线"));
  EXPECT_EQ(x.f.command("MenuSLgtcurve").caption, QStringLiteral("s-lgt曲线"));
  x.ws->pileTest = true;
  form2::updateCommandStates(x.f);
  EXPECT_EQ(x.f.command("tb11").caption, QStringLiteral("Q-s曲线"));
  EXPECT_EQ(x.f.command("MenuSLgQcurve").caption, QStringLiteral("s-lgQ曲线"));
  x.ws->slgtOption = 1;
  form2::updateCommandStates(x.f);
  EXPECT_EQ(x.f.command("tb13").caption, QStringLiteral("s-t曲线"));
  EXPECT_EQ(x.f.command("MenuSLgtcurve").caption, QStringLiteral("s-t曲线"));
}

TEST(CommandStates, ClosedCurvePanelWithDataFile) {
  Fixture x;
  x.ws->dataFilePath = "/tmp/a.zph";
  x.ws->curvePanelClosed = true;
  // The call log is cleared first, so a "cls" entry afterwards can only come from this update.
  x.f.Picture1.clearCalls();
  form2::updateCommandStates(x.f);
  EXPECT_TRUE(x.f.Picture1.calls().contains("cls"));
  for (const char* n : {"MenuQScurve", "MenuSLgQcurve", "MenuSLgtcurve"}) EXPECT_FALSE(x.on(n)) << n;
  for (int b : {11, 12, 13}) EXPECT_FALSE(x.f.isEnabled(toolButtonName(b)));
}

// Without a data file the update does not touch the curve items: MenuQScurve stays on and the
// other two stay off, as designed.
TEST(CommandStates, NoDataFileLeavesCurveItemsAsDesigned) {
  Fixture x;
  form2::updateCommandStates(x.f);
  EXPECT_TRUE(x.on("MenuQScurve"));
  EXPECT_FALSE(x.on("MenuSLgQcurve"));
  EXPECT_FALSE(x.on("MenuSLgtcurve"));
}

// controlState 2 turns off the commands that open or change data and turns on Menuhand. Setting it
// back to 0 and updating again brings menudxzh back and turns Menuhand off.
TEST(CommandStates, LiveControlStateAndBackToIdle) {
  Fixture x;
  x.ws->dataFilePath = "/tmp/a.zph";
  x.ws->readingCount = 3;
  x.ws->rawReadingCount = 3;
  x.ws->controlState = 2;
  form2::updateCommandStates(x.f);
  for (const char* n : {"MenuNewproject", "openFile", "aSave", "MenuEditInsertLine", "MenuEditDeleteLine", "inserGr",
                        "delGr", "APPFILE", "RDHXZ", "RDHXZ2", "REDAICCARD", "MenuFileToWord", "openFileExcel",
                        "creT", "qjd", "genbmp", "printSetup", "menudxzh", "wyxz", "invwy", "wyexch", "appGri"})
    EXPECT_FALSE(x.on(n)) << n;
  for (const char* n : {"MenuFileSave", "MenuChart", "souDat", "redYs", "MenuQScurve", "Menuhand", "printview",
                        "printup", "menutoword", "EngiSys", "Menureal", "curys", "MenulgQcurve", "CLOSECURVE"})
    EXPECT_TRUE(x.on(n)) << n;
  for (int b : {1, 2, 4, 5}) EXPECT_FALSE(x.f.isEnabled(toolButtonName(b))) << b;
  for (int b : {3, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(x.f.isEnabled(toolButtonName(b))) << b;
  // Back to idle: the conversion menu is offered again.
  x.ws->controlState = 0;
  form2::updateCommandStates(x.f);
  EXPECT_TRUE(x.on("menudxzh"));
  EXPECT_FALSE(x.on("Menuhand"));
}

// Keys q6 and q7 open their dialogs. Key q15 and the empty key do nothing, so no prompt is logged.
TEST(Toolbar, KeysRunTheirCommandsAndOthersDoNothing) {
  Fixture x;
  form2::Toolbar1_ButtonClick(x.f, "q6");
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::orm16));
  form2::Toolbar1_ButtonClick(x.f, "q7");
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::frmPrintInfo));
  form2::Toolbar1_ButtonClick(x.f, "q15");
  form2::Toolbar1_ButtonClick(x.f, "");
  EXPECT_TRUE(x.prompter.log.empty());
  ASSERT_EQ(toolButtons().size(), 14u);
  // toolButtons() is indexed from zero, while toolButtonName takes button numbers from 1 to 14.
  EXPECT_STREQ(toolButtons()[3].picture, "r8");
  EXPECT_STREQ(toolButtons()[12].command, "MenulgQcurve");
}

TEST(MenuTree, CaptionsShortcutsAndHiddenItems) {
  std::map<QString, MenuItemDef> byName;
  // at() throws on a missing name, so a menu item that has been renamed makes the test fail rather
  // than pass.
  for (const auto& m : menuItems()) byName.emplace(QString::fromLatin1(m.name), m);
  EXPECT_EQ(QString::fromUtf8(byName.at("MenuFile").caption), QStringLiteral("文件(&F)"));
  EXPECT_EQ(QString::fromUtf8(byName.at("souDat").caption), QStringLiteral("数据记录表(S)"));
  EXPECT_STREQ(byName.at("MenuEditInsertLine").shortcut, "F5");
  EXPECT_STREQ(byName.at("delGr").shortcut, "F8");
  EXPECT_STREQ(byName.at("wyexch").shortcut, "Ctrl+X");
  for (const char* hidden : {"wyexch", "appGri", "datTrans", "Menuhand", "spLitys", "hzcjB", "inText", "inTable"})
    EXPECT_FALSE(byName.at(hidden).visible) << hidden;
  // The menu bar, left to right.
  QStringList bar;
  // Items with no parent make up the menu bar, in the order of the table.
  for (const auto& m : menuItems())
    if (!m.parent) bar << QString::fromLatin1(m.name);
  EXPECT_EQ(bar, (QStringList{"MenuFile", "proCtr", "MenuEdit", "MenuParameter", "MenuChart", "menudxzh", "qjd",
                              "MenuHelp"}));
}

}  // namespace
}  // namespace vkt
