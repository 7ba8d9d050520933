/*
 * Declares the jack calibration window, which keeps its state in its own Form9Controls member and
 * holds Form2 for the handlers and for closing itself.
 */
#pragma once
// The jack calibration window: one group at a time (parameters/form9model.h).
#include <QDialog>

#include <array>

#include "parameters/form9model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vkt {

class Form9Dialog : public QDialog {
  Q_OBJECT
 public:
  Form9Dialog(Form2& f, QWidget* parent = nullptr);
  void syncFromModel();

  // Edited in place by the text boxes' connections, which hold pointers to its fields.
  Form9Controls model;
  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
  std::array<QLineEdit*, 6> Text7{};
  std::array<QLineEdit*, 6> Text8{};
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Form2& f_;
  QLabel* label3_ = nullptr;
  QLabel* label11_6_ = nullptr;
};

}  // namespace vkt
