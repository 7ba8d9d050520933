#pragma once
// The gauge correction dialog frmWYxz ("位移修正"): a value, add or multiply, and the
// rows to correct. The logic lives in editing/gaugecorrection.h.
#include <QDialog>

#include <array>

#include "editing/gaugecorrection.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace vkt {

class FrmWYxzDialog : public QDialog {
 public:
  FrmWYxzDialog(Form2& f, QWidget* parent = nullptr);

  QLineEdit* text1() const { return text1_; }
  QRadioButton* option(int i) const { return i == 1 ? option1_ : option2_; }
  QCheckBox* check2(int i) const { return check2_[size_t(i)]; }
  // The OK button: true when the dialog closed.
  bool command1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void checkClicked(int index);

  Form2& f_;
  FrmWYxz model_;
  QLineEdit* text1_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  std::array<QCheckBox*, 4> check2_{};
};

}  // namespace vkt
