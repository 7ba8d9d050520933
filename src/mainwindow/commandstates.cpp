/*
 * Keeps the enabled, visible, checked and caption state of the window's commands in two steps.
 * applyDesignCommandStates resets every menu entry and toolbar button to the tables of menutree.
 * updateCommandStates then lays the workspace state over them in fixed blocks: captions, baseline,
 * with or without a file, always, then live control. A later block overrides an earlier one for
 * the same name, so moving a block changes the result. For example, the live block disables
 * "openFile" even though the baseline enabled it.
 */
#include "mainwindow/commandstates.h"

#include <initializer_list>

#include "mainwindow/menutree.h"

namespace vkt::form2 {

namespace {

// Names are read as Latin-1 and only the enabled flag is written, so visibility and captions stay
// as they were.
void setAll(Form2& f, std::initializer_list<const char*> names, bool on) {
  for (const char* n : names) f.setEnabled(QString::fromLatin1(n), on);
}

// Buttons are looked up by the name toolButtonName gives for the index. This is the same name
// applyDesignCommandStates uses, so both functions reach one command entry.
void setButtons(Form2& f, std::initializer_list<int> indexes, bool on) {
  for (int i : indexes) f.setEnabled(toolButtonName(i), on);
}

void setText(Form2& f, const char* name, const char* text) {
  f.command(QString::fromLatin1(name)).caption = QString::fromUtf8(text);
}

}  // namespace

// Separators are reset too. The checked mark is cleared for every entry. Buttons ignore the
// tables' flags and are always made enabled and visible, and each button's tooltip becomes its
// caption.
void applyDesignCommandStates(Form2& f) {
  for (const MenuItemDef& m : menuItems()) {
    CommandItem& c = f.command(QString::fromLatin1(m.name));
    c.enabled = m.enabled;
    c.visible = m.visible;
    c.checked = false;
    c.caption = QString::fromUtf8(m.caption);
  }
  for (const ToolButtonDef& b : toolButtons()) {
    CommandItem& c = f.command(toolButtonName(b.index));
    c.enabled = true;
    c.visible = true;
    c.checked = false;
    c.caption = QString::fromUtf8(b.tooltip);
  }
}

void updateCommandStates(Form2& f) {
  const Workspace& ws = f.ws;
  // Any non-zero control state counts as a live test; which state it is does not matter here.
  const bool fileCurrent = !ws.dataFilePath.isEmpty();
  const bool live = ws.controlState != 0;

  // Captions by load unit.
  if (ws.pileTest) {
    setText(f, "tb11", "Q-s曲线");
    setText(f, "tb12", "s-lgQ曲线");
    setText(f, "MenuQScurve", "Q-s曲线");
    setText(f, "MenuSLgQcurve", "s-lgQ曲线");
    setText(f, "tb13", "s-lgt曲线");
    setText(f, "MenuSLgtcurve", "s-lgt曲线");
  } else {
    setText(f, "tb11", "p-s曲线");
    setText(f, "tb12", "s-lgp曲线");
    setText(f, "MenuQScurve", "p-s曲线");
    setText(f, "MenuSLgQcurve", "s-lgp曲线");
  }
  // Overrides both branches above. For example, a pile test with slgtOption 1 ends with tb13
  // showing "s-t曲线".
  if (ws.slgtOption != 0) {
    setText(f, "tb13", "s-t曲线");
    setText(f, "MenuSLgtcurve", "s-t曲线");
  }

  // Baseline.
  setAll(f, {"MenuNewproject", "openFile"}, true);
  setAll(f, {"MenuFileSave", "aSave"}, false);
  setAll(f, {"RDHXZ", "REDAICCARD"}, true);
  setButtons(f, {1, 2}, true);
  // Buttons 6, 7 and 14 are never touched, so they keep the design state.
  setButtons(f, {3, 4, 5, 8, 9, 10, 11, 12, 13}, false);
  setAll(f, {"souDat", "redYs", "MenuChart", "printSetup", "delGr"}, false);

  // With a data file.
  if (fileCurrent) {
    setAll(f, {"MenuEdit", "MenuFileSave", "aSave", "MenuEditInsertLine", "inserGr", "appGri",
               "MenuEditDeleteLine", "MenuEditInsertdat", "MenuEditDeletedat", "wyxz", "wyexch"},
           true);
    setAll(f, {"Menuhand"}, false);
    setAll(f, {"creT", "datTrans"}, true);
    setButtons(f, {1, 2, 3, 4, 5, 8, 9}, true);
    if (ws.readingCount > 0) {
      setButtons(f, {10}, true);
      setAll(f, {"souDat"}, true);
    }
    const bool curvesOn = !ws.curvePanelClosed;
    // When the curve panel is closed, its picture is cleared and the three curve commands and
    // buttons 11 to 13 are disabled.
    if (!curvesOn) f.clearPicture1();
    setAll(f, {"MenuQScurve", "MenuSLgQcurve", "MenuSLgtcurve"}, curvesOn);
    setButtons(f, {11, 12, 13}, curvesOn);
    if (ws.rawReadingCount > 0) setAll(f, {"redYs"}, true);
    setAll(f, {"invwy", "MenuChart", "genbmp", "printSetup", "delGr", "inserGr"}, true);
  } else {
    setAll(f, {"MenuEditInsertLine", "inserGr", "appGri", "MenuEditDeleteLine", "MenuEditInsertdat",
               "MenuEditDeletedat", "wyxz", "wyexch", "Menuhand", "spLitys"},
           false);
    setAll(f, {"creT"}, true);
    setAll(f, {"datTrans", "aSave", "invwy"}, false);
    setButtons(f, {4, 5}, false);
  }

  // Always.
  setAll(f, {"spLitys"}, false);
  setAll(f, {"qjd", "RDHXZ2", "MenuFileToWord", "openFileExcel"}, true);
  setAll(f, {"APPFILE"}, ws.readingCount > 0);

  // Live control state.
  if (live) {
    // Comes last, so it overrides every earlier block. Menuhand ends enabled only while the test
    // is live, because both file branches disable it.
    setAll(f, {"MenuEditDeleteLine", "RDHXZ2", "MenuFileToWord", "openFileExcel", "APPFILE",
               "MenuNewproject", "openFile", "invwy", "MenuEditInsertLine", "inserGr", "appGri",
               "MenuEditInsertdat", "MenuEditDeletedat", "wyxz", "wyexch"},
           false);
    setAll(f, {"Menuhand"}, true);
    setAll(f, {"spLitys", "creT", "aSave", "RDHXZ", "REDAICCARD", "qjd", "genbmp", "delGr"}, false);
    setButtons(f, {1, 2, 4, 5}, false);
    setAll(f, {"menudxzh", "printSetup"}, false);
  } else {
    // The conversion menu comes back once the live test is idle again.
    setAll(f, {"menudxzh"}, true);
  }
}

}  // namespace vkt::form2
