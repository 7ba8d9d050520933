/*
 * Declares the two dialog classes. Each owns its model by value and holds the main window by
 * reference, so a dialog must not outlive the Form2 it was created with.
 */
#pragma once
// The test-control dialog Form14 ("测试控制") and the channel settings Form6 ("数据设置").
// The logic lives in instrument/testcontrol.h.
#include <QDialog>

#include <array>

#include "instrument/testcontrol.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vkt {

class Form14Dialog : public QDialog {
 public:
  Form14Dialog(Form2& f, QWidget* parent = nullptr);
  QPushButton* command(int i) const { return command_[size_t(i)]; }
  Form14& model() { return model_; }

 private:
  void run(void (Form14::*handler)(Form2&));
  Form2& f_;
  Form14 model_;
  // Slot 0 is never set and stays null, so only command(1) to command(8) return buttons.
  std::array<QPushButton*, 9> command_{};
};

class Form6Dialog : public QDialog {
 public:
  Form6Dialog(Form2& f, QWidget* parent = nullptr);
  Form6& model() { return model_; }
  QCheckBox* check1(int i) const { return check1_[size_t(i)]; }
  QCheckBox* check2(int i) const { return check2_[size_t(i)]; }
  QLineEdit* text2(int i) const { return text2_[size_t(i)]; }
  QCheckBox* check3() const { return check3_; }

 private:
  void readControls();
  void run(void (Form6::*handler)(Form2&));
  Form2& f_;
  Form6 model_;
  // Thirteen slots: index 0 is the load and 1 to 12 are the gauges.
  std::array<QLineEdit*, 13> text1_{};
  std::array<QLineEdit*, 13> text2_{};
  std::array<QCheckBox*, 13> check1_{};
  std::array<QCheckBox*, 13> check2_{};
  QCheckBox* check3_ = nullptr;
};

}  // namespace vkt
