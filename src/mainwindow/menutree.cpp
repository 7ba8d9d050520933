/*
 * Holds the menu tree and toolbar as static tables, built on the first call and returned by
 * reference. item and separator fill MenuItemDef so each row states only what differs from the
 * defaults. Menu-bar entries have no parent, and each is followed by its items.
 * applyDesignCommandStates resets commands from these rows, and each toolbar row names the menu
 * command its button runs.
 */
#include "mainwindow/menutree.h"

namespace vkt {

namespace {
// Both are false and only label positional arguments: the fourth argument of item is enabled and
// the fifth visible.
constexpr bool D = false;  // created disabled
constexpr bool H = false;  // created hidden

MenuItemDef item(const char* name, const char* caption, const char* parent, bool enabled = true,
                 bool visible = true, const char* shortcut = nullptr) {
  return MenuItemDef{name, caption, parent, enabled, visible, shortcut, false};
}
// A separator is always visible, has an empty caption and no shortcut; only its enabled state can
// be chosen.
MenuItemDef separator(const char* name, const char* parent, bool enabled = true) {
  return MenuItemDef{name, "", parent, enabled, true, nullptr, true};
}
}  // namespace

const std::vector<MenuItemDef>& menuItems() {
  // Built once on the first call, so the returned reference stays valid for the rest of the
  // program.
  static const std::vector<MenuItemDef> items = {
      item("MenuFile", "文件(&F)", nullptr),
      item("MenuNewproject", "新试桩(&N)", "MenuFile", D),
      item("openFile", "打开(&O)", "MenuFile"),
      item("MenuFileSave", "保存(&S)", "MenuFile"),
      item("aSave", "另存为(&A)", "MenuFile", D),
      separator("dd", "MenuFile"),
      item("redYs", "查看原始数据", "MenuFile", D),
      item("RDHXZ", "读取测试数据(模式1)", "MenuFile", D),
      item("RDHXZ2", "读取测试数据(模式2)", "MenuFile", D),
      item("REDAICCARD", "读取IC卡数据", "MenuFile", D),
      item("menutoword", "生成Word文档", "MenuFile"),
      item("printview", "打印预览", "MenuFile"),
      item("printup", "打印", "MenuFile"),
      separator("GG", "MenuFile"),
      item("printSetup", "打印设置(&P)", "MenuFile"),
      separator("r", "MenuFile", D),
      item("MenuFileToWord", "生成Word文件", "MenuFile", D),
      item("openFileExcel", "生成Excel文件", "MenuFile", D),
      separator("aa", "MenuFile"),
      item("MenuFileQuit", "退出(&Q)", "MenuFile"),

      item("proCtr", "测试控制(&K)", nullptr, D),

      item("MenuEdit", "编辑(&E)", nullptr),
      item("MenuEditInsertLine", "在本行之后插入一行(&I)", "MenuEdit", true, true, "F5"),
      item("MenuEditDeleteLine", "删除当前行(&D)", "MenuEdit", true, true, "F6"),
      item("inserGr", "在本级之后插入一级(&G)", "MenuEdit", true, true, "F7"),
      item("delGr", "删除本级(&C)", "MenuEdit", true, true, "F8"),
      separator("ss", "MenuEdit"),
      item("APPFILE", "追加数据文件(&Z)", "MenuEdit", D),
      item("wyxz", "位移修正(&X)", "MenuEdit"),
      item("invwy", "位移反向(&F)", "MenuEdit"),
      item("wyexch", "位移交换(&W)", "MenuEdit", D, H, "Ctrl+X"),
      item("cleamark", "编辑标记", "MenuEdit", D),
      item("MenuEditDeletedat", "删除一个数据(&C)", "MenuEdit", D),
      item("MenuEditInsertdat", "插入一个数据(&H)", "MenuEdit", D),
      item("appGri", "追加一级", "MenuEdit", D, H),
      item("datTrans", "恢复初始荷载沉降表", "MenuEdit", D, H),
      item("Menuhand", "手动记录(&W)", "MenuEdit", D, H),
      item("spLitys", "手动分桩", "MenuEdit", D, H),
      item("creT", "建立空表", "MenuEdit", D),

      item("MenuParameter", "参数(&R)", nullptr),
      item("Menupass", "密码输入(&A)", "MenuParameter", D),
      item("EngiSys", "工程信息(&I)", "MenuParameter"),
      item("Menureal", "参数设置(&R)", "MenuParameter"),
      item("Canle", "数据设置(&C)", "MenuParameter", D),
      item("MenuC", "修改密码(P)", "MenuParameter", D),

      item("MenuChart", "图表(&C)", nullptr),
      item("souDat", "数据记录表(S)", "MenuChart"),
      item("MenuAssemble", "数据汇总表(&A)", "MenuChart"),
      item("hzcjB", "荷载--沉降表(&L)", "MenuChart", D, H),
      item("sba", "曲线对比", "MenuChart", D),
      item("curys", "显示原始数据", "MenuChart"),
      item("MenuQScurve", "Q-s曲线", "MenuChart"),
      item("MenulgQcurve", "s-lgt曲线", "MenuChart"),
      item("MenuSLgQcurve", "s-lgQ曲线", "MenuChart", D),
      item("MenuSLgtcurve", "s-lgt曲线", "MenuChart", D),
      item("CLOSECURVE", "关闭曲线", "MenuChart"),
      item("inText", "输入正文", "MenuChart", D, H),
      item("inTable", "输入表格", "MenuChart", D, H),
      item("genbmp", "生成图象", "MenuChart"),

      item("menudxzh", "等效转换", nullptr),
      item("menudxzz", "转换参数", "menudxzh"),
      item("menudata", "转换后数据", "menudxzh"),

      item("qjd", "千斤顶率定表(&Q)", nullptr, D),

      item("MenuHelp", "帮助(&H)", nullptr),
      item("MenuHelpTopic", "主题文件", "MenuHelp", D),
      separator("bar2", "MenuHelp", D),
      item("MenuHelpAbout", "关于", "MenuHelp"),
  };
  return items;
}

const std::vector<ToolButtonDef>& toolButtons() {
  // Picture keys do not follow the index, for example button 4 uses "r8". Every command named here
  // is an entry of menuItems. Button 13 runs MenulgQcurve, while updateCommandStates changes
  // tb13's caption together with MenuSLgtcurve.
  static const std::vector<ToolButtonDef> buttons = {
      {1, "q1", "新试桩", "r1", "MenuNewproject"},
      {2, "q2", "打开文件", "r2", "openFile"},
      {3, "q3", "保存文件", "r3", "MenuFileSave"},
      {4, "q4", "插入一行", "r8", "MenuEditInsertLine"},
      {5, "q5", "删除一行", "r4", "MenuEditDeleteLine"},
      {6, "q6", "参数设置", "r5", "Menureal"},
      {7, "q7", "打印设置", "r7", "printSetup"},
      {8, "q8", "荷载沉降表", "r12", "hzcjB"},
      {9, "q9", "数据汇总表", "r14", "MenuAssemble"},
      {10, "q10", "数据记录表", "r13", "souDat"},
      {11, "q11", "Q-s曲线", "r9", "MenuQScurve"},
      {12, "q12", "s-lgQ曲线", "r10", "MenuSLgQcurve"},
      {13, "q13", "s-lgt曲线", "r11", "MenulgQcurve"},
      {14, "q14", "帮助文件", "r6", "MenuHelpTopic"},
  };
  return buttons;
}

}  // namespace vkt
