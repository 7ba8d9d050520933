#pragma once
// The project, jack and sensor window: shows Form2::form11 and forwards the user's edits
// and clicks to parameters/form11model.h.
#include <QDialog>

#include <array>

#include "workspace/form2.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vkt {

class Form11Dialog : public QDialog {
  Q_OBJECT
 public:
  Form11Dialog(Form2& f, QWidget* parent = nullptr);
  void syncFromModel();

  std::array<QLineEdit*, 5> Text1{};
  std::array<QLineEdit*, 22> Text2{};
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton* Command1 = nullptr;  // 确  定
  QPushButton* Command2 = nullptr;  // 上次信息

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Form2& f_;
  QLabel* rangeLabel_ = nullptr;
  QLabel* sensitivityLabel_ = nullptr;
};

}  // namespace vkt
