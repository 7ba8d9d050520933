/*
 * Builds the non-modal gauge swap dialog over a Form8 model, with four source radio buttons and
 * target buttons 5# to 12#. Form8::targetAllowed disables some of the targets. Form_Load reads the
 * workspace and decides whether OK starts enabled. On OK, the checked states go into the model and
 * Command1_Click does the swap on the main window; only when it succeeds does the main window
 * redraw and the dialog close.
 */
#include "editing/ui/form8dialog.h"
#include "platform/ui/fixeddialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


namespace vkt {

Form8Dialog::Form8Dialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(QStringLiteral("位移交换"));
  setModal(false);
  auto* top = new QVBoxLayout(this);
  auto* frames = new QHBoxLayout;
  auto* frame1 = new QGroupBox(QStringLiteral("源位移"));
  auto* left = new QVBoxLayout(frame1);
  for (int i = 0; i < 4; ++i) {
    option1_[size_t(i)] = new QRadioButton(QStringLiteral("%1#表").arg(i + 1));
    left->addWidget(option1_[size_t(i)]);
  }
  auto* frame2 = new QGroupBox(QStringLiteral("目标位移"));
  auto* right = new QGridLayout(frame2);
  // Targets use indices 4 to 11 of option2_, so its first four entries stay null. The grid fills
  // two columns of four: index 4 goes to (0,0), 8 to (0,1) and 11 to (3,1).
  for (int i = 4; i <= 11; ++i) {
    option2_[size_t(i)] = new QRadioButton(QStringLiteral("%1#表").arg(i + 1));
    option2_[size_t(i)]->setEnabled(Form8::targetAllowed(i));  // 9# to 11# hold the list's means
    right->addWidget(option2_[size_t(i)], (i - 4) % 4, (i - 4) / 4);
  }
  frames->addWidget(frame1);
  frames->addWidget(frame2);
  top->addLayout(frames);

  auto* buttons = new QHBoxLayout;
  command1_ = new QPushButton(QStringLiteral("确  定"));
  auto* command2 = new QPushButton(QStringLiteral("退  出"));
  buttons->addWidget(command1_);
  buttons->addWidget(command2);
  top->addLayout(buttons);
  connect(command1_, &QPushButton::clicked, this, [this] { command1Click(); });
  connect(command2, &QPushButton::clicked, this, [this] { close(); });

  model_.Form_Load(f_.ws);
  command1_->setEnabled(model_.command1Enabled);
  makeFixedDialog(this);
}

bool Form8Dialog::command1Click() {
  for (int i = 0; i < 4; ++i) model_.Option1[size_t(i)] = option1_[size_t(i)]->isChecked();
  for (int i = 4; i <= 11; ++i) model_.Option2[size_t(i)] = option2_[size_t(i)]->isChecked();
  // A refused swap keeps the dialog open with the user's choices still set.
  if (!model_.Command1_Click(f_)) return false;
  f_.showModel();
  close();
  return true;
}

}  // namespace vkt
