#pragma once
// The test-control dialog Form14 ("测试控制") and the channel settings Form6 ("数据设置")
// as the logic sees them: their controls' state and their handlers.
#include <QString>

#include <array>

#include "workspace/form2.h"

namespace vkt {

inline const QString kEndTestQuestion = QStringLiteral("确定结束当前测试？");
inline const QString kPauseTestQuestion = QStringLiteral("确定暂停测试？");
inline const QString kNextLoadQuestion = QStringLiteral("确认加载下一级？");
inline const QString kNextUnloadQuestion = QStringLiteral("确认卸载下一级？");
inline const QString kRangeAdjustQuestion = QStringLiteral("确定需要调表？");
inline const QString kRangeAdjustNotice = QStringLiteral("已经进入调表状态！必须在所有位移调整完成后再确定");

// The test-control dialog. Command(1) 清零设置 ... Command(8) 退  出; index 0 unused.
struct Form14 {
  std::array<bool, 9> Command{};  // enabled
  bool open = false;

  void Form_Load(const Workspace& ws);
  void Command1_Click(Form2& f);  // 清零设置: the channel settings
  void Command2_Click(Form2& f);  // 开始测试
  void Command3_Click(Form2& f);  // 结束测试: ends the program
  void Command4_Click(Form2& f);  // 暂停测试: ends the program
  void Command5_Click(Form2& f);  // 手动记录
  void Command6_Click(Form2& f);  // 加载下一级
  void Command7_Click(Form2& f);  // 卸载下一级
  void Command8_Click(Form2& f);  // 退  出

 private:
  void unloadAllAndQuit(Form2& f);
};

// The channel settings: rows 0 (load) and 1 to 8 (gauges 1# to 8#) of the first frame.
struct Form6 {
  std::array<QString, 13> Text1;  // current values
  std::array<QString, 13> Text2;  // new values ("修改值"), a blank in the design
  std::array<bool, 13> Check1{};  // 清零
  std::array<bool, 13> Check2{};  // 反向
  bool Check3 = false;            // 全部清零
  bool text2LoadEnabled = false;  // the load's new value (hidden in the design)
  bool zeroBoxesEnabled = true;   // Check1(0..8) and Check3
  QString notice;                 // the range-adjustment notice
  bool open = false;

  Form6() { Text2.fill(QStringLiteral(" ")); }
  void Form_Load(Form2& f);
  void Check3_Click();
  void Command1_Click(Form2& f);  // 确  认
  void Command2_Click(Form2& f);  // 退  出
  void Command3_Click(Form2& f);  // 位移传感器 调整量程
};

}  // namespace vkt
