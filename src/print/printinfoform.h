#pragma once
// The print-settings form frmPrintInfo ("打印设置") as the program's logic sees it: every
// control's state (also the never-visible ones, which still load and store), the load
// and store between the controls and infoTable, the defaults, 确定, the controls' rules,
// and the sample page. The form exists and loads without a window; the dialog
// (print/ui/printinfodialog.h) shows it and forwards the user's actions to the setters
// and handlers below.
//
// As in the original, a value or text set from code raises the control's own handler at
// once (a check box's click when its value changes, a text box's change when its text
// changes, a list's click when its selection changes), nested inside the code that set
// it; the rules rely on that order and `loadingControls` holds back the redraws.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

#include "documents/drawsurface.h"
#include "documents/reportdocument.h"
#include "report/tables/pageframe.h"
#include "workspace/form2.h"

namespace vkt {

struct CheckBoxState {
  int value = 0;  // 0 clear, 1 ticked, 2 greyed
  bool enabled = true;
  bool visible = true;
  QString caption;
};

struct TextBoxState {
  QString text;
  bool enabled = true;
  bool greyed = false;  // the button-face background of a disabled header/footer box
  int maxLength = 0;    // 0: no limit
};

struct ListBoxState {
  QStringList items;
  int listIndex = -1;  // selected item; -1 none
  QString text;        // the edit text (the title box)
};

// Window widths in twips with and without the sample page.
inline constexpr int kPrintInfoWideWidth = 10150;
inline constexpr int kPrintInfoNarrowWidth = 6300;

class PrintInfoForm {
 public:
  explicit PrintInfoForm(Form2& f);

  // Loading, storing, defaults, 确定.
  void Form_Load();
  void Loadini();
  void storeControls();
  void setDefaults();
  // Writes the info file; a failure shows a warning and keeps the table in memory.
  bool SaveVktinfo();
  void cmdOK_Click();     // 确定: stores, writes the file, redraws the main curve, unloads
  void CmdMoRen_Click();  // 恢复默认值
  void Command6_Click();  // 退出: unloads, nothing stored
  // The sample page on vpDemo.
  void PrintDemo();
  // Redraws the sample page unless the controls are being loaded.
  void redraw();

  // The controls.
  CheckBoxState chkYuLan;                    // "预览"
  std::array<CheckBoxState, 8> chkXH;        // 1..7: sign-off boxes (0 unused)
  std::array<CheckBoxState, 11> Check1;      // 0..10: parts and curves
  CheckBoxState Check1_200;                  // "是否打印曲线" (nothing reads it)
  std::array<CheckBoxState, 7> ChkQx;        // 4..6
  CheckBoxState ChkSB;                       // "设备信息表"
  bool Option1 = true, Option2 = false;      // record-table format
  CheckBoxState Check3, Check4, Check5;      // "上行位移", "下行位移", "桩顶位移"
  CheckBoxState Check6;                      // "系统自动调整"
  TextBoxState Text5, Text6;                 // X and Y axis units
  bool Label7_2Enabled = true, Label7_3Enabled = true;
  ListBoxState txtTitle;                     // the title combo
  std::array<CheckBoxState, 8> ChkYMYJ;      // 0, 2, 4, 7
  std::array<TextBoxState, 4> Text1;         // header, footer, first page, total pages
  ListBoxState Combo1, Combo2;               // page-number format and position
  std::array<bool, 5> scopeOption{};         // Option6 .. Option10
  std::array<TextBoxState, 4> Text2;         // margin additions
  int selectedTab = 0;                       // SSTab1
  std::array<bool, 5> frameVisible{};        // Frame1(0..4)
  int formWidth = kPrintInfoWideWidth;       // twips

  // Form state.
  bool loadingControls = false;
  bool titleEdited = false;
  BaseMargins sampleBaseMargins;
  bool shown = false;  // a window shows the form (messages and focus need one)
  uint64_t loadedTest = 0;  // printedTestStamp of the test at the last Form_Load

  ReportDocument vpDemo;  // the sample page
  DrawSurface VSDraw1;    // the report's curves are drawn here

  // Setting a control from code (or the user through the dialog) raises its handler.
  void setCheck1(int index, int value);
  void setChkQx(int index, int value);
  void setChkXH(int index, int value);
  void setChkYMYJ(int index, int value);
  void setChkYuLan(int value);
  void setCheck5(int value) { Check5.value = value; }
  void setChkSB(int value) { ChkSB.value = value; }
  void setCheck6(int value);
  void setText5(const QString& text);
  void setText6(const QString& text);
  void setTitleText(const QString& text);  // change event
  void clickTitle(int listIndex);          // the user picks an item (click event)
  void setText1(int index, const QString& text) { Text1[size_t(index)].text = text; }
  void setText2(int index, const QString& text);
  void setCombo1(int listIndex);
  void setCombo2(int listIndex);
  void setOption1(bool on);  // 格式一 (Option2 follows)
  void setOption2(bool on);
  void setScopeOption(int index);  // 0..4 = Option6 .. Option10
  void setTab(int index);          // SSTab1_Click

  // Events the dialog forwards.
  void Text1_GotFocus(int) { redraw(); }
  // The page-number boxes take digits and Backspace only: false swallows the key.
  static bool Text1_KeyPress(int index, QChar key);
  // Leaving a margin box: an empty one (or a sign or point alone) becomes 0, and a side
  // number typed since, with which the pair leaves too little room, is told the range.
  void Text2_LostFocus(int index);

  // The window follows the form: called after a control changed from code or the page
  // was redrawn; `focusMarginBox` when a margin box is to get the focus back; `unload`
  // when the form unloads itself (确定, 退出).
  std::function<void()> changed;
  std::function<void(int)> focusMarginBox;
  std::function<void()> unload;

 private:
  void Check1_Click(int index);
  void ChkQx_Click(int index);
  void chkXH_Click(int index);
  void ChkYMYJ_Click(int index);
  void chkYuLan_Click();
  void Check6_Click();
  void axisUnitsChanged();  // Text5_Change, Text6_Change
  void Text2_Change(int index);
  // Text2_LostFocus; true when it showed a message.
  bool leaveMarginBox(int index);
  void Combo1_Click();
  void notify() {
    if (changed) changed();
  }
  void headerFooterEnabling(int boxIndex);
  void setList(ListBoxState& list, int index);
  Form2& f_;
  int typedMarginBox_ = -1;  // the margin box typed into whose verdict waits for leaving it
};

// A stamp of the test the form's state is loaded from (file, kind, gauges, readings):
// another stamp means another or a changed test.
uint64_t printedTestStamp(const Workspace& ws);

// The items of the page-number format and position lists.
const QStringList& pageNumberFormatItems();
const QStringList& pageNumberPositionItems();

// The page-number pattern of a format index ("%d" the page number; the fifth format's
// total is 10 on the sample page); empty for any other index.
QString samplePageNumberPattern(int formatIndex);
// The sample page's header or footer text for the given settings (`top` true: header).
QString sampleHeaderFooter(bool top, bool printed, bool centred, const QString& text, int position,
                           const QString& pattern, bool noNumbers);

}  // namespace vkt
