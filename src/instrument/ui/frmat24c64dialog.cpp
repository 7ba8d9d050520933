/*
 * Builds the non-modal IC-card window over an FrmAT24C64 model: a status label and four buttons,
 * three of which forward to the model's click handlers through run, while the fourth closes the
 * window. The model reads through a card reader owned by the dialog, and one is made from
 * cardImagePath() when none is passed in. After each handler, sync copies the model's label text
 * and its read and clear enable flags to the widgets, and the main window is redrawn.
 */
#include "instrument/ui/frmat24c64dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace vkt {

FrmAT24C64Dialog::FrmAT24C64Dialog(Form2& f, QWidget* parent, std::unique_ptr<CardReader> reader)
    : QDialog(parent),
      f_(f),
      reader_(reader ? std::move(reader) : std::make_unique<CardImageReader>(cardImagePath())),
      model_(*reader_) {
  setWindowTitle(QStringLiteral("读取IC卡数据"));
  setModal(false);
  // 600 / 15 = 40 pixels on each axis, at 15 twips to the pixel.
  move(600 / 15, 600 / 15);  // 600 twips from the screen's corner
  auto* top = new QVBoxLayout(this);
  label1_ = new QLabel;
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setMinimumWidth(260);
  QFont big = label1_->font();
  big.setPointSize(big.pointSize() + 3);
  label1_->setFont(big);
  top->addWidget(label1_);
  auto* buttons = new QGridLayout;
  command2_ = new QPushButton(QStringLiteral("确认连接"));
  comRead_ = new QPushButton(QStringLiteral("&R.读取数据"));
  comWrite_ = new QPushButton(QStringLiteral("&C.清除数据"));
  auto* comExit = new QPushButton(QStringLiteral("&E.退出"));
  command2_->setObjectName(QStringLiteral("Command2"));
  comRead_->setObjectName(QStringLiteral("ComRead"));
  comWrite_->setObjectName(QStringLiteral("ComWrite"));
  comExit->setObjectName(QStringLiteral("ComExit"));
  for (QPushButton* b : {command2_, comRead_, comWrite_, comExit}) b->setAutoDefault(false);
  buttons->addWidget(command2_, 0, 0);
  buttons->addWidget(comRead_, 0, 1);
  buttons->addWidget(comWrite_, 1, 0);
  buttons->addWidget(comExit, 1, 1);
  top->addLayout(buttons);
  connect(command2_, &QPushButton::clicked, this, [this] { run(&FrmAT24C64::Command2_Click); });
  connect(comRead_, &QPushButton::clicked, this, [this] { run(&FrmAT24C64::ComRead_Click); });
  connect(comWrite_, &QPushButton::clicked, this, [this] { run(&FrmAT24C64::ComWrite_Click); });
  connect(comExit, &QPushButton::clicked, this, [this] { close(); });
  model_.statusChanged = [this] {
    label1_->setText(model_.Label1);
    label1_->repaint();  // the import runs inside the click: show its progress at once
  };
  sync();
}

void FrmAT24C64Dialog::run(void (FrmAT24C64::*handler)(Form2&)) {
  (model_.*handler)(f_);
  sync();
  f_.showModel();
}

void FrmAT24C64Dialog::sync() {
  label1_->setText(model_.Label1);
  comRead_->setEnabled(model_.comReadEnabled);
  comWrite_->setEnabled(model_.comWriteEnabled);
}

}  // namespace vkt
