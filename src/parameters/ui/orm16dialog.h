#pragma once
// The parameter dialog's window: shows Form2::orm16 and forwards the user's edits and
// clicks to the handlers of parameters/orm16model.h.
#include <QDialog>

#include <array>

#include "workspace/form2.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vkt {

class Orm16Dialog : public QDialog {
  Q_OBJECT
 public:
  Orm16Dialog(Form2& f, QWidget* parent = nullptr);

  // Shows the model's state in the controls.
  void syncFromModel();

  std::array<QLineEdit*, 31> Text1{};
  std::array<QCheckBox*, 12> Check1{};
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check4 = nullptr;
  std::array<QRadioButton*, 10> Option{};  // Option1 .. Option9
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QLabel *Label4 = nullptr, *Label3 = nullptr, *Label5 = nullptr, *Label8 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void afterHandler();
  Form2& f_;
  QWidget* frame3_ = nullptr;
  QLabel* label20_ = nullptr;
  QLabel* label21_ = nullptr;
  QLabel* label22_ = nullptr;
  std::array<QWidget*, 4> plateArea_{};  // Text1(3), Label1(2), Label17, Label2
  std::array<QButtonGroup*, 4> groups_{};
};

}  // namespace vkt
