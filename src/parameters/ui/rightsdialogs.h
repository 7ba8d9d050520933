#pragma once
// The permission dialog Form4, the password dialog Form5 and the About box frmAbout.
#include <QDialog>

#include "parameters/rights.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vkt {

class Form4Dialog : public QDialog {
  Q_OBJECT
 public:
  Form4Dialog(Form2& f, QWidget* parent = nullptr);

  Form4Controls model;
  QLineEdit* Text1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void syncFromModel();
  Form2& f_;
};

class Form5Dialog : public QDialog {
  Q_OBJECT
 public:
  Form5Dialog(Form2& f, QWidget* parent = nullptr);

  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

 private:
  void setPassword(bool admin);
  Form2& f_;
};

// The About box: the program's name and the version the main caption carries.
class FrmAboutDialog : public QDialog {
  Q_OBJECT
 public:
  FrmAboutDialog(Form2& f, QWidget* parent = nullptr);
  QLabel* lblVersion = nullptr;
  QPushButton* cmdOK = nullptr;
};

// The version text of the main caption ("1.2.8" of "VKT vadedizerir 1.2.8").
QString programVersion();

}  // namespace vkt
