#include "print/printinfoform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "curves/curvecommands.h"
#include "platform/vbconv.h"
#include "workspace/infofile.h"
#include "workspace/infotable.h"
#include "report/curves/curvedrawings.h"
#include "report/curves/curvepages.h"
#include "report/reportparts.h"

namespace vkt {

namespace {

// A margin box takes additions up to 20; the top and bottom boxes down to -5, the left and
// right ones down to what leaves the widest table its room beside the other side's box.
constexpr double kMostTypedMargin = 20;
const QString kMarginMessage = QStringLiteral("请输入小于 20 的数字！");
const QString kMarginRangeMessage = QStringLiteral("请输入 -5 到 20 之间的数字！");
const QString kSideRoomMessage = QStringLiteral("左右边距太小，表格将超出纸边！");
static_assert(kLeastTopBottomAddition == -5 && kMostTypedMargin == kMostSideAddition,
              "the margin messages name the ranges the report takes");

// What a side box says to a number that leaves the widest table too little room beside
// `other`: the whole numbers it takes there, when they run up to 20; otherwise why.
QString sideRangeMessage(double other) {
  std::optional<int> least;
  for (int n = int(kMostTypedMargin); n > int(kMostTypedMargin) - 100 && sideAdditionsFit(n, other); --n) least = n;
  if (!least) return kSideRoomMessage;
  return QStringLiteral("请输入 %1 到 %2 之间的数字！").arg(*least).arg(int(kMostTypedMargin));
}

// The whole number an empty side box takes beside `other`: the nearest to 0 upwards that
// leaves the widest table its room (20 when none does).
int nearestFittingSide(double other) {
  int n = 0;
  while (n < kMostTypedMargin && !sideAdditionsFit(n, other)) ++n;
  return n;
}

// A margin box's text that is no number yet but may become one with the keys still to
// come: nothing, or a sign, a point or both alone.
bool numberToCome(const QString& text) {
  return text.isEmpty() || text == u"-" || text == u"+" || text == u"." || text == u"-." || text == u"+.";
}

// A stored switch as a check box value; nullopt when the box would not take it.
std::optional<int> checkValue(const PrintState& ps, InfoKey key) {
  const auto v = infoNumber(ps, key);
  if (!v) return std::nullopt;
  const auto n = toInt16(*v);
  if (!n || *n < 0 || *n > 2) return std::nullopt;
  return int(*n);
}

void repairIfNotNumeric(PrintState& ps, InfoKey key, const char* fallback) {
  if (!infoNumber(ps, key)) setInfo(ps, key, QString::fromLatin1(fallback));
}

QString decimal(int v) { return QString::number(v); }

// "##0.00" of a text: a number is formatted, any other text stays as it is.
QString format00Text(const QString& text) {
  const auto v = parseNumber(text);
  return v ? formatFixed(*v, 2) : text;
}

}  // namespace

const QStringList& pageNumberFormatItems() {
  static const QStringList items = {QStringLiteral(".1."), QStringLiteral("-1-"), QStringLiteral("1"),
                                    QStringLiteral("第 1 页"), QStringLiteral("第 1 页 共 10 页")};
  return items;
}

const QStringList& pageNumberPositionItems() {
  static const QStringList items = {QStringLiteral("底部靠右"), QStringLiteral("底部靠左"), QStringLiteral("底部居中"),
                                    QStringLiteral("顶部靠右"), QStringLiteral("顶部靠左"), QStringLiteral("顶部居中")};
  return items;
}

QString samplePageNumberPattern(int formatIndex) {
  switch (formatIndex) {
    case 0: return QStringLiteral(".%d.");
    case 1: return QStringLiteral("-%d-");
    case 2: return QStringLiteral("%d");
    case 3: return QStringLiteral("第 %d 页");
    case 4: return QStringLiteral("第 %d 页 共 10 页");
    default: return {};
  }
}

QString sampleHeaderFooter(bool top, bool printed, bool centred, const QString& t, int position, const QString& p,
                           bool noNumbers) {
  // The footer's positions 0, 1, 2 play the part of the header's 3, 4, 5.
  const int pos = top ? position : (position >= 0 && position <= 2 ? position + 3 : -1);
  const QString bar = QStringLiteral("|");
  if (printed && centred) {
    switch (pos) {
      case 3: return bar + t + bar + p;
      case 4: return p + bar + t + bar;
      case 5: return bar + t + QStringLiteral("  ") + p + bar;
      default: return bar + t + bar;
    }
  }
  if (printed) {
    switch (pos) {
      case 3: return t + QStringLiteral("||") + p;
      case 4: return t + QStringLiteral("  ") + p + QStringLiteral("||");
      case 5: return t + bar + p + bar;
      default: return t + QStringLiteral("||");
    }
  }
  if (noNumbers) return QStringLiteral("|| ");
  switch (pos) {
    case 3: return QStringLiteral("||") + p;
    case 4: return p + QStringLiteral("||");
    case 5: return bar + p + bar;
    default: return QStringLiteral("||");
  }
}

PrintInfoForm::PrintInfoForm(Form2& f) : f_(f) {
  chkYuLan.caption = QStringLiteral("预览");
  const char16_t* xh[8] = {u"", u"数据记录表打印", u"锚桩数据表打印", u"数据汇总表打印", u"荷载沉降表打印",
                           u"曲线部分打印", u"设备信息表打印", u"原始数据表打印"};
  for (int k = 1; k <= 7; ++k) {
    chkXH[size_t(k)].caption = QString::fromUtf16(xh[k]);
    chkXH[size_t(k)].visible = k == 1 || k == 3 || k == 5;
  }
  const char16_t* c1[11] = {u"数据记录表", u"数据汇总表", u"Q-s 曲线",  u"s-lgt s-lgQ曲线", u"转换曲线", u"锚桩数据表",
                            u"荷载沉降表", u"打印s-t曲线", u"s-lgt 曲线", u"转换数据",         u"原始数据表"};
  for (int i = 0; i <= 10; ++i) Check1[size_t(i)].caption = QString::fromUtf16(c1[i]);
  for (int i : {1, 2, 3}) Check1[size_t(i)].value = 1;
  for (int i : {5, 6, 7, 10}) Check1[size_t(i)].visible = false;
  Check1_200 = {1, true, false, QStringLiteral("是否打印曲线")};
  ChkQx[4] = {0, true, false, QStringLiteral("缩小曲线尺寸")};
  ChkQx[5] = {0, true, true, QStringLiteral("不打印曲线表头")};
  ChkQx[6] = {0, true, false, QStringLiteral("打印抗拔曲线")};
  ChkSB = {0, true, false, QStringLiteral("设备信息表")};
  Check3 = {1, false, true, QStringLiteral("上行位移")};
  Check4 = {1, false, true, QStringLiteral("下行位移")};
  Check5.caption = QStringLiteral("桩顶位移");
  Check6 = {1, true, true, QStringLiteral("系统自动调整")};
  Text5.text = QStringLiteral("100");
  Text6.text = QStringLiteral("1");
  ChkYMYJ[0].caption = ChkYMYJ[7].caption = QStringLiteral("打印");
  ChkYMYJ[2].caption = ChkYMYJ[4].caption = QStringLiteral("居中");
  Text1[0].maxLength = Text1[1].maxLength = 30;
  Text1[2].maxLength = Text1[3].maxLength = 3;
  Text1[1].enabled = false;
  scopeOption[1] = true;
  for (auto& t : Text2) t.text = QStringLiteral("0");
  frameVisible.fill(true);
  // The sample page's own margins, read once: additions never add up over redraws.
  sampleBaseMargins = marginsOf(vpDemo);
}

// ---- loading ------------------------------------------------------------------------

uint64_t printedTestStamp(const Workspace& ws) {
  // FNV-1a over what the form's state and its sample page come from.
  uint64_t h = 0xcbf29ce484222325ull;
  auto bytes = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  };
  bytes(ws.dataFilePath.constData(), size_t(ws.dataFilePath.size()) * sizeof(QChar));
  bytes(&ws.pileTest, sizeof ws.pileTest);
  bytes(&ws.standardCode, sizeof ws.standardCode);
  bytes(ws.gaugeSelected.data(), sizeof ws.gaugeSelected);
  bytes(&ws.readingCount, sizeof ws.readingCount);
  // The readings: time, load, oil pressure and the eight gauges of every row up to the end marker.
  constexpr size_t from = offsetof(DataRecord, readTime);
  constexpr size_t to = offsetof(DataRecord, gauge) + sizeof(DataRecord::gauge);
  const int rows = std::clamp(ws.readingCount + 1, 0, kTableRows);
  for (int i = 0; i < rows; ++i) bytes(reinterpret_cast<const char*>(&ws.testRecords[i]) + from, to - from);
  return h;
}

void PrintInfoForm::Form_Load() {
  titleEdited = false;
  frameVisible = {true, false, false, false, false};
  selectedTab = 0;
  loadingControls = true;
  Loadini();
  // The title shown on opening is the test's own: putting it into the box is no edit.
  setTitleText(reportTitle(f_.ws));
  loadingControls = false;
  PrintDemo();
  loadedTest = printedTestStamp(f_.ws);
}

void PrintInfoForm::Loadini() {
  Workspace& ws = f_.ws;
  using namespace info;
  typedMarginBox_ = -1;  // the margin boxes are filled anew
  // 1. Preview pane.
  repairIfNotNumeric(ws, showPreviewPane, "1");
  if (const auto v = checkValue(ws, showPreviewPane)) setChkYuLan(*v);
  formWidth = chkYuLan.value == 1 ? kPrintInfoWideWidth : kPrintInfoNarrowWidth;
  // 2. Sign-off boxes; a position the text does not reach counts as "0".
  repairIfNotNumeric(ws, signOffFlags, "0010000");
  for (int k = 1; k <= 7; ++k) setChkXH(k, signOffChar(ws, k) == u'1' ? 1 : 0);
  // 3. Repairs.
  const char* first[4] = {"0", "1", "1", "1"};
  for (int e = 0; e <= 3; ++e) repairIfNotNumeric(ws, {e, InfoField::Value}, first[e]);
  for (int e = 4; e <= 13; ++e) repairIfNotNumeric(ws, {e, InfoField::Value}, "0");
  for (int e : {16, 18, 19}) repairIfNotNumeric(ws, {e, InfoField::Value}, "0");
  repairIfNotNumeric(ws, printSlgtCurve, "1");
  repairIfNotNumeric(ws, recordTableFormat, "0");
  // 4. Switches; a value a check box does not take leaves it as it is.
  auto load = [&](InfoKey key, const std::function<void(int)>& set) {
    if (const auto v = checkValue(ws, key)) set(*v);
  };
  for (int i = 0; i <= 7; ++i) load({i, InfoField::Value}, [&](int v) { setCheck1(i, v); });
  load(printSlgtCurve, [&](int v) { setCheck1(8, v); });
  load(printRawTable, [&](int v) { setCheck1(10, v); });
  load(printConversionTable, [&](int v) { setCheck1(9, v); });
  for (int i = 4; i <= 6; ++i) load({i + 5, InfoField::Value}, [&](int v) { setChkQx(i, v); });
  load(printEquipmentTable, [&](int v) { setChkSB(v); });
  // 5. Record-table format.
  if (infoNumber(ws, recordTableFormat).value_or(0) == 0) {
    setOption1(true);
  } else {
    setOption2(true);
  }
  // 6. Axis units.
  if (ws.manualAxisScale) {
    Label7_3Enabled = Label7_2Enabled = Text5.enabled = Text6.enabled = true;
    setText5(ws.testRecords[38].hdrLongText.trimmed());
    setText6(format00Text(ws.testRecords[39].hdrLongText.trimmed()).trimmed());
    setCheck6(0);
  } else {
    Label7_3Enabled = Label7_2Enabled = Text5.enabled = Text6.enabled = false;
    setText5(numberText(ws.loadScale));
    setText6(format00(ws.settlementScale));
    setCheck6(1);
  }
  // 7. Pile-top group.
  bool pileTop = false;
  for (int g = 4; g <= 7; ++g) pileTop = pileTop || ws.gaugeSelected[size_t(g)] != 0;
  Check5.enabled = pileTop;
  if (!pileTop) setInfo(ws, printPileTopGroup, QStringLiteral("0"));
  const auto top = infoNumber(ws, printPileTopGroup);
  setCheck5(top && *top != 0 ? 1 : 0);
  // 8.
  Check1[4].enabled = true;
  // 9. Hidden loads offer the one title until a title was confirmed.
  if (ws.printSilently && !ws.titleConfirmed) {
    txtTitle.items = {QStringLiteral("自平衡试验")};
    txtTitle.listIndex = -1;
    setTitleText(reportTitle(ws));
  }
  // 10. Centring.
  load(headerCentred, [&](int v) { setChkYMYJ(2, v); });
  load(footerCentred, [&](int v) { setChkYMYJ(4, v); });
  // 11, 12. Header and footer groups.
  repairIfNotNumeric(ws, printHeader, "0");
  setChkYMYJ(0, infoNumber(ws, printHeader).value_or(0) == 0 ? 0 : 1);
  headerFooterEnabling(0);
  repairIfNotNumeric(ws, printFooter, "0");
  setChkYMYJ(7, infoNumber(ws, printFooter).value_or(0) == 0 ? 0 : 1);
  headerFooterEnabling(7);
  // 13.
  Text1[0].text = infoRaw(ws, headerText);
  Text1[1].text = infoRaw(ws, footerText);
  // 14. The lists afresh.
  Combo1 = {pageNumberFormatItems(), -1, {}};
  Combo2 = {pageNumberPositionItems(), -1, {}};
  // 15. Page-number boxes.
  repairIfNotNumeric(ws, firstPageNumber, "1");
  repairIfNotNumeric(ws, totalPages, "1");
  Text1[2].text = infoRaw(ws, firstPageNumber);
  Text1[3].text = infoRaw(ws, totalPages);
  for (auto& t : Text1) t.text = t.text.trimmed();
  // 16. Format and position; an index the list does not have leaves it without selection.
  repairIfNotNumeric(ws, pageNumberFormat, "2");
  if (const auto n = toInt16(*infoNumber(ws, pageNumberFormat)); n && *n >= 0 && *n < Combo1.items.size())
    setCombo1(*n);
  repairIfNotNumeric(ws, pageNumberPosition, "2");
  if (const auto n = toInt16(*infoNumber(ws, pageNumberPosition)); n && *n >= 0 && *n < Combo2.items.size())
    setCombo2(*n);
  // 17. Numbering scope.
  repairIfNotNumeric(ws, pageNumberScope, "2");
  const double scope = *infoNumber(ws, pageNumberScope);
  for (int i = 0; i <= 4; ++i)
    if (scope == i) setScopeOption(i);
  // 18.
  Text1[3].enabled = Combo1.listIndex == 4;
  // 19. Margin additions, each as the report reads it: one beyond its range shows what is
  // printed, so the side boxes hold a pair the report takes.
  for (int i = 0; i <= 3; ++i) repairIfNotNumeric(ws, {41 + i, InfoField::Value}, "0");
  const MarginAdditions read = marginAdditions(ws);
  const std::optional<double> readValues[4] = {read.top, read.bottom, read.left, read.right};
  for (int i = 0; i <= 3; ++i) {
    setText2(i, infoRaw(ws, {41 + i, InfoField::Value}));
    const QString stored = Text2[size_t(i)].text.trimmed();
    const auto v = readValues[i];
    setText2(i, v && parseNumber(stored) != v ? QString::number(*v) : stored);
  }
  notify();
}

// ---- storing -------------------------------------------------------------------------

void PrintInfoForm::storeControls() {
  Workspace& ws = f_.ws;
  using namespace info;
  setInfo(ws, showPreviewPane, decimal(chkYuLan.value));
  QString flags;
  for (int k = 1; k <= 7; ++k) flags += chkXH[size_t(k)].value != 0 ? QLatin1Char('1') : QLatin1Char('0');
  setInfo(ws, signOffFlags, flags);
  for (int i = 0; i <= 7; ++i) setInfo(ws, {i, InfoField::Value}, decimal(Check1[size_t(i)].value));
  setInfo(ws, printSlgtCurve, decimal(Check1[8].value));
  setInfo(ws, printRawTable, decimal(Check1[10].value));
  setInfo(ws, printConversionTable, decimal(Check1[9].value));
  for (int i = 4; i <= 6; ++i) setInfo(ws, {i + 5, InfoField::Value}, decimal(ChkQx[size_t(i)].value));
  setInfo(ws, printEquipmentTable, decimal(ChkSB.value));
  setInfo(ws, recordTableFormat, Option1 ? QStringLiteral("0") : QStringLiteral("1"));
  bool pileTop = false;
  for (int g = 4; g <= 7; ++g) pileTop = pileTop || ws.gaugeSelected[size_t(g)] != 0;
  const QString pileTopBefore = infoText(ws, printPileTopGroup);
  setInfo(ws, printPileTopGroup, Check5.value != 0 && pileTop ? QStringLiteral("1") : QStringLiteral("0"));
  // Axis units: a box that holds no positive number keeps the unit as it was.
  if (Check6.value == 1) {
    ws.manualAxisScale = false;
    // The automatic units cover the pile-top group once it is drawn (and no more once it
    // is not); the disabled boxes show the units in force.
    if (infoText(ws, printPileTopGroup) != pileTopBefore) {
      genXY(ws);
      Text5.text = numberText(ws.loadScale);
      Text6.text = format00(ws.settlementScale);
    }
  } else {
    ws.manualAxisScale = true;
    if (const auto x = toSingle(Text5.text); x && *x > 0) ws.loadScale = *x;
    if (const auto y = toSingle(Text6.text); y && *y > 0) ws.settlementScale = *y;
  }
  ws.testRecords[38].hdrLongText = numberText(ws.loadScale);
  ws.testRecords[39].hdrLongText = format00(ws.settlementScale);
  if (ws.printSilently) ws.testRecords[13].hdrText = txtTitle.text.trimmed();
  setInfo(ws, headerCentred, decimal(ChkYMYJ[2].value));
  setInfo(ws, footerCentred, decimal(ChkYMYJ[4].value));
  setInfo(ws, printHeader, ChkYMYJ[0].value != 0 ? QStringLiteral("1") : QStringLiteral("0"));
  setInfo(ws, printFooter, ChkYMYJ[7].value != 0 ? QStringLiteral("1") : QStringLiteral("0"));
  setInfo(ws, headerText, Text1[0].text.trimmed());
  setInfo(ws, footerText, Text1[1].text.trimmed());
  if (isNumeric(Text1[2].text)) setInfo(ws, firstPageNumber, Text1[2].text);
  if (isNumeric(Text1[3].text)) setInfo(ws, totalPages, Text1[3].text);
  for (auto& t : Text1) t.text = t.text.trimmed();
  setInfo(ws, pageNumberFormat, decimal(Combo1.listIndex));
  setInfo(ws, pageNumberPosition, decimal(Combo2.listIndex));
  for (int i = 0; i <= 4; ++i)
    if (scopeOption[size_t(i)]) {
      setInfo(ws, pageNumberScope, decimal(i));
      break;
    }
  for (int i = 0; i <= 3; ++i) {
    if (!isNumeric(Text2[size_t(i)].text)) setText2(i, QStringLiteral("0"));
    setInfo(ws, {41 + i, InfoField::Value}, Text2[size_t(i)].text);
  }
}

void PrintInfoForm::setDefaults() { applyPrintDefaults(f_.ws); }

bool PrintInfoForm::SaveVktinfo() { return saveInfoFile(f_.ws, f_.prompter); }

void PrintInfoForm::cmdOK_Click() {
  Workspace& ws = f_.ws;
  // The margin box being typed into is judged as leaving it would; after a message the
  // dialog stays, showing the number the box took.
  if (typedMarginBox_ >= 0 && leaveMarginBox(typedMarginBox_)) return;
  if (titleEdited) {
    ws.titleConfirmed = true;
    ws.dataModified = true;
    ws.testRecords[13].hdrText = txtTitle.text.trimmed();
  }
  storeControls();
  SaveVktinfo();
  form2::reDrawxy(f_);
  if (auto u = unload) u();  // the last statement: the form may be gone afterwards
}

void PrintInfoForm::CmdMoRen_Click() {
  loadingControls = true;
  setDefaults();
  Loadini();
  loadingControls = false;
  if (f_.ws.pileTest)
    setTitleText(ChkQx[6].value == 1 ? QStringLiteral("单桩竖向抗拔静载试验") : QStringLiteral("单桩竖向抗压静载试验"));
  else
    setTitleText(QStringLiteral("复合地基静载试验"));
  PrintDemo();
}

void PrintInfoForm::Command6_Click() {
  if (auto u = unload) u();
}

// ---- controls and their handlers ----------------------------------------------------

void PrintInfoForm::redraw() {
  if (!loadingControls) PrintDemo();
}

void PrintInfoForm::setCheck1(int index, int value) {
  CheckBoxState& c = Check1[size_t(index)];
  if (c.value == value) return;
  c.value = value;
  Check1_Click(index);
}

void PrintInfoForm::Check1_Click(int index) {
  // "s-lgt 曲线" and "s-lgt s-lgQ曲线" exclude each other; "打印s-t曲线" forces the latter.
  if (index == 3) {
    if (Check1[3].value == 1) {
      setCheck1(8, 0);
      Check1[8].enabled = false;
    } else {
      Check1[8].enabled = true;
    }
  } else if (index == 7) {
    if (Check1[7].value == 1) {
      setCheck1(3, 1);
      Check1[3].enabled = false;
    } else {
      Check1[3].enabled = true;
    }
  } else if (index == 8) {
    if (Check1[8].value == 1) {
      setCheck1(3, 0);
      Check1[3].enabled = false;
    } else {
      Check1[3].enabled = true;
    }
  }
  redraw();
  notify();
}

void PrintInfoForm::setChkQx(int index, int value) {
  CheckBoxState& c = ChkQx[size_t(index)];
  if (c.value == value) return;
  c.value = value;
  ChkQx_Click(index);
}

void PrintInfoForm::ChkQx_Click(int index) {
  if (index == 6) {
    const bool uplift = ChkQx[6].value != 0;
    Check1[2].caption = uplift ? QStringLiteral("U-δ 曲线 ") : QStringLiteral("Q-s 曲线 ");
    Check1[3].caption = uplift ? QStringLiteral("δ-lgt 曲线 ") : QStringLiteral("s-lgt 曲线 ");
    Check1[4].caption = uplift ? QStringLiteral("δ-lgU 曲线 ") : QStringLiteral("s-lgQ 曲线 ");
    if (f_.ws.pileTest)
      setTitleText(ChkQx[6].value == 1 ? QStringLiteral("单桩竖向抗拔静载试验") : QStringLiteral("单桩竖向抗压静载试验"));
  }
  redraw();
  notify();
}

void PrintInfoForm::setChkXH(int index, int value) {
  CheckBoxState& c = chkXH[size_t(index)];
  if (c.value == value) return;
  c.value = value;
  chkXH_Click(index);
}

void PrintInfoForm::chkXH_Click(int) {
  if (!loadingControls) {
    storeControls();
    PrintDemo();
  }
  notify();
}

void PrintInfoForm::setChkYMYJ(int index, int value) {
  CheckBoxState& c = ChkYMYJ[size_t(index)];
  if (c.value == value) return;
  c.value = value;
  ChkYMYJ_Click(index);
}

void PrintInfoForm::headerFooterEnabling(int boxIndex) {
  const bool on = ChkYMYJ[size_t(boxIndex)].value != 0;
  TextBoxState& text = Text1[boxIndex == 0 ? 0 : 1];
  text.enabled = on;
  text.greyed = !on;
  ChkYMYJ[boxIndex == 0 ? 2 : 4].enabled = on;
}

void PrintInfoForm::ChkYMYJ_Click(int index) {
  if (index == 0 || index == 7) headerFooterEnabling(index);
  redraw();
  notify();
}

void PrintInfoForm::setChkYuLan(int value) {
  if (chkYuLan.value == value) return;
  chkYuLan.value = value;
  chkYuLan_Click();
}

void PrintInfoForm::chkYuLan_Click() {
  formWidth = chkYuLan.value == 1 ? kPrintInfoWideWidth : kPrintInfoNarrowWidth;
  notify();
}

void PrintInfoForm::setCheck6(int value) {
  if (Check6.value == value) return;
  Check6.value = value;
  Check6_Click();
}

void PrintInfoForm::Check6_Click() {
  Workspace& ws = f_.ws;
  if (Check6.value != 0) {
    Label7_3Enabled = Label7_2Enabled = Text5.enabled = Text6.enabled = false;
    ws.manualAxisScale = false;
    genXY(ws);
    setText5(numberText(ws.loadScale));
    setText6(format00(ws.settlementScale));
  } else {
    Label7_3Enabled = Label7_2Enabled = true;
    ws.manualAxisScale = true;
    Text5.enabled = Text6.enabled = true;
  }
  form2::reDrawxy(f_);
  notify();
}

void PrintInfoForm::setText5(const QString& text) {
  if (Text5.text == text) return;
  Text5.text = text;
  axisUnitsChanged();
}

void PrintInfoForm::setText6(const QString& text) {
  if (Text6.text == text) return;
  Text6.text = text;
  axisUnitsChanged();
}

void PrintInfoForm::axisUnitsChanged() {
  Workspace& ws = f_.ws;
  if (Check6.value == 0) {
    // A box that holds no positive number (the user is retyping it) keeps its unit and
    // the curve is not redrawn until it does.
    const auto x = toSingle(Text5.text);
    const auto y = toSingle(Text6.text);
    if (x && *x > 0) ws.loadScale = *x;
    if (y && *y > 0) ws.settlementScale = *y;
    if (!x || *x <= 0 || !y || *y <= 0) {
      notify();
      return;
    }
  }
  ws.testRecords[38].hdrLongText = numberText(ws.loadScale);
  ws.testRecords[39].hdrLongText = format00(ws.settlementScale);
  form2::reDrawxy(f_);
  notify();
}

void PrintInfoForm::setTitleText(const QString& text) {
  if (txtTitle.text == text) return;
  txtTitle.text = text;
  if (!loadingControls) titleEdited = true;
  notify();
}

void PrintInfoForm::clickTitle(int listIndex) {
  if (listIndex >= 0 && listIndex < txtTitle.items.size()) {
    txtTitle.listIndex = listIndex;
    setTitleText(txtTitle.items[listIndex]);
  }
  if (!loadingControls) titleEdited = true;
}

void PrintInfoForm::setText2(int index, const QString& text) {
  TextBoxState& t = Text2[size_t(index)];
  if (t.text == text) return;
  t.text = text;
  Text2_Change(index);
}

void PrintInfoForm::Text2_Change(int index) {
  const QString text = Text2[size_t(index)].text;
  // What the user types is judged key by key; a verdict that waits for more keys waits
  // until the box is left (or 确定).
  const bool typing = shown && !loadingControls;
  if (numberToCome(text)) {
    if (typing) typedMarginBox_ = index;
    return;
  }
  const auto v = parseNumber(text);
  // Boxes 2 and 3 are left and right: a number there is taken with the other side's (0 while
  // that box holds none, as it then stores).
  const bool side = index == 2 || index == 3;
  const double other = side ? parseNumber(Text2[size_t(5 - index)].text).value_or(0) : 0;
  const bool fits = v && *v <= kMostTypedMargin && (side ? sideAdditionsFit(*v, other) : *v >= kLeastTopBottomAddition);
  if (fits) {
    if (typedMarginBox_ == index) typedMarginBox_ = -1;
    redraw();
    notify();
    return;
  }
  // A value the settings bring into the form (as it loads them, or while nobody sees it) is
  // kept as it is (the report reads it within the range of marginAdditions; the boxes are
  // loaded one by one, so a side box would be judged beside the other's old number).
  if (!typing) return;
  // A side number up to 20 may still be on its way to one the pair takes ("1" of "12"):
  // the pair's room is judged when the box is left.
  if (side && v && *v <= kMostTypedMargin) {
    typedMarginBox_ = index;
    notify();
    return;
  }
  // Above 20 or not a number is told what it always was; a top or bottom number below -5
  // (no key to come makes it larger) the range.
  const QString message = !v || *v > kMostTypedMargin ? kMarginMessage : kMarginRangeMessage;
  f_.prompter.message(message, QStringLiteral("提示"), MsgIcon::Critical);
  if (focusMarginBox) focusMarginBox(index);
  setText2(index, QString());
  notify();
}

void PrintInfoForm::Text2_LostFocus(int index) { leaveMarginBox(index); }

bool PrintInfoForm::leaveMarginBox(int index) {
  const bool typed = typedMarginBox_ == index;
  if (typed) typedMarginBox_ = -1;
  const QString text = Text2[size_t(index)].text;
  const bool side = index == 2 || index == 3;
  const double other = side ? parseNumber(Text2[size_t(5 - index)].text).value_or(0) : 0;
  // An empty box, or a sign or a point alone, becomes 0; a side box beside a number that 0
  // leaves too little room with, the nearest whole number that leaves it.
  if (numberToCome(text)) {
    setText2(index, QString::number(side ? nearestFittingSide(other) : 0));
    if (typedMarginBox_ == index) typedMarginBox_ = -1;
    return false;
  }
  // A side number typed since the box was last left, with which the pair leaves the widest
  // table too little room: the whole numbers the box takes there (or why none), then the
  // nearest of them to 0, as an emptied box gets it. Judged once: no key, no new verdict.
  const auto v = parseNumber(text);
  if (!typed || !side || !v || *v > kMostTypedMargin || sideAdditionsFit(*v, other)) return false;
  const bool told = shown;
  if (told) {
    f_.prompter.message(sideRangeMessage(other), QStringLiteral("提示"), MsgIcon::Critical);
    if (focusMarginBox) focusMarginBox(index);
  }
  setText2(index, QString::number(nearestFittingSide(other)));
  if (typedMarginBox_ == index) typedMarginBox_ = -1;
  return told;
}

bool PrintInfoForm::Text1_KeyPress(int index, QChar key) {
  if (index != 2 && index != 3) return true;
  const ushort code = key.unicode();
  return (code >= '0' && code <= '9') || code == 8;
}

void PrintInfoForm::setList(ListBoxState& list, int index) {
  list.listIndex = index;
  list.text = index >= 0 && index < list.items.size() ? list.items[index] : QString();
}

void PrintInfoForm::setCombo1(int listIndex) {
  if (Combo1.listIndex == listIndex) return;
  setList(Combo1, listIndex);
  Combo1_Click();
}

void PrintInfoForm::Combo1_Click() {
  Text1[3].enabled = Combo1.listIndex == 4;
  redraw();
  notify();
}

void PrintInfoForm::setCombo2(int listIndex) {
  if (Combo2.listIndex == listIndex) return;
  setList(Combo2, listIndex);
  redraw();
  notify();
}

void PrintInfoForm::setOption1(bool on) {
  if (!on || Option1) {
    Option1 = on || Option1;
    return;
  }
  Option1 = true;
  Option2 = false;
  redraw();
  notify();
}

void PrintInfoForm::setOption2(bool on) {
  if (!on || Option2) return;
  Option2 = true;
  Option1 = false;
  redraw();
  notify();
}

void PrintInfoForm::setScopeOption(int index) {
  if (index < 0 || index > 4 || scopeOption[size_t(index)]) return;
  scopeOption.fill(false);
  scopeOption[size_t(index)] = true;
  redraw();
  notify();
}

void PrintInfoForm::setTab(int index) {
  if (index < 0 || index > 4) return;
  selectedTab = index;
  for (int i = 0; i <= 4; ++i) frameVisible[size_t(i)] = i == index;
  notify();
}

// ---- the sample page ----------------------------------------------------------------

void PrintInfoForm::PrintDemo() {
  storeControls();
  Workspace& ws = f_.ws;
  using namespace info;
  ReportDocument& vp = vpDemo;
  const MarginAdditions add = marginAdditions(ws);
  const double T = add.top.value_or(0), B = add.bottom.value_or(0), L = add.left.value_or(0), R = add.right.value_or(0);
  vp.clear();
  // Margins: 10 twips per unit of addition on the sample page; one whose test fails keeps
  // what the previous run gave it.
  const BaseMargins& b = sampleBaseMargins;
  if (T >= 0 && T < vp.pageHeight() - 300) vp.setMarginTop(int(std::lround(b.top + T * 10)));
  if (B >= 0) vp.setMarginBottom(int(std::lround(b.bottom + B * 10)));
  if (L >= 0 && L < vp.pageWidth() - 300) vp.setMarginLeft(int(std::lround(b.left + L * 10)));
  if (R >= 0) vp.setMarginRight(int(std::lround(b.right + R * 10)));
  vp.startDoc();

  // Header and footer with the page-number pattern.
  const bool noNumbers = infoText(ws, pageNumberScope) == QLatin1String("4");
  const QString pattern = noNumbers ? QString() : samplePageNumberPattern(Combo1.listIndex);
  const int position = infoCode(ws, pageNumberPosition, 0, 5);
  const bool header = infoOn(ws, printHeader), footer = infoOn(ws, printFooter);
  vp.setHeader(sampleHeaderFooter(true, header, infoOn(ws, headerCentred), infoText(ws, headerText), position, pattern,
                                  noNumbers));
  vp.setFooter(sampleHeaderFooter(false, footer, infoOn(ws, footerCentred), infoText(ws, footerText), position, pattern,
                                  noNumbers));
  vp.setPageBorder(header && footer ? ReportDocument::kBorderBoth
                   : header         ? ReportDocument::kBorderHeader
                   : footer         ? ReportDocument::kBorderFooter
                                    : ReportDocument::kBorderNone);

  // Title and the outline of the curve page's title block.
  vp.setFontSize(13);
  vp.paragraph(QString());
  vp.addNamedStyle(QStringLiteral("Title"), 7);
  vp.setFontSize(18);
  vp.setBold(true);
  vp.setTextAlign(ReportDocument::kAlignCentre);
  vp.paragraph(QStringLiteral("自平衡试验曲线图"));
  vp.setFontSize(15);
  vp.paragraph(QString());
  vp.setTableBorder(infoOn(ws, omitCurveHeader) ? ReportDocument::kTableNone : ReportDocument::kTableAllLines);
  const double W = (9 * (800 - 6.5 * L - 6.5 * R) + 1800) / 10;
  vp.startTable();
  vp.setTableCols(10);
  vp.setTableRows(3);
  vp.setColWidths(W);
  vp.setRowHeights(400);
  vp.setCellsAlign(ReportDocument::kAlignCentre);
  vp.setColWidth(4, W - 200);
  vp.setColWidth(3, W + 200);
  vp.setColWidth(8, W - 200);
  vp.setColWidth(7, W + 350);
  vp.setColWidth(6, W - 200);
  vp.setColWidth(2, W - 250);
  vp.setColWidth(10, W + 300);
  vp.setRowHeight(3, 10500 - 5 * T - 5 * B);
  vp.setCellColSpan(1, 2, 3);
  vp.setCellAlign(1, 2, ReportDocument::kAlignLeft);
  vp.setCellColSpan(1, 6, 3);
  vp.setCellAlign(1, 6, ReportDocument::kAlignLeft);
  vp.setCellColSpan(3, 1, 10);
  vp.endTable();

  // The curves, each drawn on VSDraw1 and placed right after.
  const bool uplift = infoOn(ws, printUpliftCurves);
  auto drawQsSlot = [&] { uplift ? (void)drawUpliftCurve(ws, VSDraw1) : drawQsCurve(ws, VSDraw1); };
  auto drawSlgtSlot = [&] {
    if (infoOn(ws, printStCurve)) drawStCurve(ws, VSDraw1);
    else if (uplift) drawDeltaLgtCurve(ws, VSDraw1);
    else drawSlgtCurveReduced(ws, VSDraw1);
  };
  auto drawThirdSlot = [&] { uplift ? drawDeltaLgUCurve(ws, VSDraw1) : drawSlgQCurve(ws, VSDraw1); };
  auto place = [&](const std::function<void()>& draw, double x, double y, const char* w, const char* h) {
    draw();
    vp.drawPicture(toReportPicture(VSDraw1), x, y, QString::fromLatin1(w), QString::fromLatin1(h));
  };
  if (infoOn(ws, reducedCurves)) {
    const int code = curveLayoutCode(ws).value_or(0);
    const double topX = 4000 + 5 * L, topY = 3500 + 5 * T, bottomY = 8500 + 5 * T;
    const bool qs = infoOn(ws, printQsCurve), slgt = infoOn(ws, printSlgtSlgQCurves);
    switch (code) {
      case 1: {
        const auto& draw = qs ? std::function<void()>(drawQsSlot)
                           : slgt ? std::function<void()>(drawSlgtSlot)
                                  : std::function<void()>(drawThirdSlot);
        place(draw, 4000 + 5 * L, 5000 + 5 * T, "32%", "34%");
        break;
      }
      case 2:
        place(drawQsSlot, 1700 + 5 * L, 3500 + 5 * T, "30%", "34%");
        place(drawThirdSlot, 6000 + 5 * L, 3500 + 5 * T, "30%", "34%");
        place(drawSlgtSlot, 1700 + 5 * L, std::nearbyint(8500 + 5 * T), "30%", "34%");
        break;
      case 3:
        place(drawQsSlot, topX, topY, "32%", "32%");
        place(drawSlgtSlot, topX, bottomY, "32%", "32%");
        break;
      case 4:
        place(drawQsSlot, topX, topY, "32%", "32%");
        place(drawThirdSlot, topX, bottomY, "32%", "32%");
        break;
      case 5:
        place(drawSlgtSlot, topX, topY, "32%", "32%");
        place(drawThirdSlot, topX, bottomY, "32%", "32%");
        break;
      default: break;
    }
  } else {
    place(drawQsSlot, 1500 + 5 * L, 2800 + 5 * T, "60%", "60%");
  }

  // Sign-off line.
  if (signOffChar(ws, kSignOffCurves) == u'1') {
    vp.setBold(false);
    vp.paragraph(QString());
    vp.paragraph(QStringLiteral("试 验：") + QString(20, QLatin1Char(' ')) + QStringLiteral("资料整理：") +
                 QString(17, QLatin1Char(' ')) + QStringLiteral("效 核："));
  }
  vp.endDoc();
  notify();
}

}  // namespace vkt
