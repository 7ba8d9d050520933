#pragma once
// The record range dialog: saves records start..end of the test as a data file of its own.
#include <QDialog>

#include "workspace/form2.h"

class QLineEdit;
class QPushButton;

namespace vkt {

class Form10Dialog : public QDialog {
  Q_OBJECT
 public:
  Form10Dialog(Form2& f, QWidget* parent = nullptr);

  QLineEdit* Text1 = nullptr;  // start record number
  QLineEdit* Text2 = nullptr;  // end record number
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

  void Command1_Click();  // confirm: writes the file and closes on success

 private:
  Form2& f_;
  QString lastFileName_;  // the file name chosen last in this dialog
};

}  // namespace vkt
