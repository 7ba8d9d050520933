#pragma once
// The gauge swap dialog Form8 ("位移交换"): one source gauge 1# to 4#, one target 5# to
// 12#. The logic lives in editing/gaugeswap.h.
#include <QDialog>

#include <array>

#include "editing/gaugeswap.h"

class QPushButton;
class QRadioButton;

namespace vkt {

class Form8Dialog : public QDialog {
 public:
  Form8Dialog(Form2& f, QWidget* parent = nullptr);

  QRadioButton* option1(int i) const { return option1_[size_t(i)]; }
  QRadioButton* option2(int i) const { return option2_[size_t(i)]; }  // i = 4 .. 11
  QPushButton* command1() const { return command1_; }
  // The OK button: true when the swap was done and the dialog closed.
  bool command1Click();

 private:
  Form2& f_;
  Form8 model_;
  std::array<QRadioButton*, 4> option1_{};
  std::array<QRadioButton*, 12> option2_{};
  QPushButton* command1_ = nullptr;
};

}  // namespace vkt
