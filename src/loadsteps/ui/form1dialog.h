#pragma once
// The conversion parameter dialog Form1 ("等效转换"): five parameter boxes, the choice
// between compression and uplift, and the buttons 上次信息, 确定 and 退出. The checks and
// the storing live in loadsteps/conversion.h.
#include <QDialog>

#include <array>

#include "workspace/form2.h"

class QLineEdit;
class QRadioButton;

namespace vkt {

class Form1Dialog : public QDialog {
 public:
  Form1Dialog(Form2& f, QWidget* parent = nullptr);

  // Fills the boxes from the current test, as every opening does.
  void load();
  QLineEdit* box(int i) const { return boxes_[size_t(i)]; }

 private:
  void confirm();
  void lastInfo();

  Form2& f_;
  std::array<QLineEdit*, 5> boxes_{};
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
};

}  // namespace vkt
