/*
 * Builds a fixed-size dialog that asks for a start and an end record number and saves that range
 * of the test as a data file of its own. Confirming passes both texts, the Form2 it was given and
 * the last chosen file name to saveRecordRange. The dialog closes only when that call returns
 * true, and it deletes itself when it closes.
 */
#include "records/ui/form10dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "records/savedatafile.h"
#include "platform/ui/fixeddialog.h"

namespace vkt {

Form10Dialog::Form10Dialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(QStringLiteral("请输入以下信息"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  Text1 = new QLineEdit(this);
  Text2 = new QLineEdit(this);
  Command1 = new QPushButton(QStringLiteral("确 定"), this);
  Command2 = new QPushButton(QStringLiteral("退 出"), this);
  grid->addWidget(new QLabel(QStringLiteral("起始记录号"), this), 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("终止记录号"), this), 1, 0);
  grid->addWidget(Text2, 1, 1);
  grid->addWidget(Command1, 2, 0);
  grid->addWidget(Command2, 2, 1);
  // Enter in the start box moves on to the end box, and from there to the confirm button.
  connect(Text1, &QLineEdit::returnPressed, Text2, qOverload<>(&QWidget::setFocus));
  connect(Text2, &QLineEdit::returnPressed, Command1, qOverload<>(&QWidget::setFocus));
  // With auto-default off, Enter in a line edit does not press a button, so the focus chain set up
  // above decides what Enter does.
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, &Form10Dialog::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &QDialog::close);
  // The position is in twips (1440 per inch), scaled by the screen's logical DPI; at 96 dpi this
  // gives 1480*96/1440 = 98 and 900*96/1440 = 60 pixels.
  move(1480 * logicalDpiX() / 1440, 900 * logicalDpiY() / 1440);
  makeFixedDialog(this);
}

void Form10Dialog::Command1_Click() {
  // When saving fails the dialog stays open, so the numbers can be corrected and confirmed again.
  if (saveRecordRange(f_, {Text1->text(), Text2->text()}, lastFileName_)) close();
}

}  // namespace vkt
