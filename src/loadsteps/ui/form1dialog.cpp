/*
 * Builds the non-modal 等效转换 dialog: a grid of five parameter rows (symbol, description, box,
 * unit), a compression/uplift radio pair and three buttons. load fills the boxes through form1Load
 * and checks 抗压. lastInfo overwrites the boxes with form1LastInfo. confirm passes the texts and
 * the choice to form1Confirm, and the dialog closes only when that returns true.
 */
#include "loadsteps/ui/form1dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "loadsteps/conversion.h"
#include "platform/ui/fixeddialog.h"

namespace vkt {

Form1Dialog::Form1Dialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(QStringLiteral("等效转换"));
  setModal(false);
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(8.25);
  setFont(font);
  auto* top = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("请输入相关参数"));
  QFont titleFont(QStringLiteral("Tahoma"));
  titleFont.setPointSizeF(14.25);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);
  top->addWidget(title);

  // Symbols with their subscripts (rich text); the unit of area as "m²".
  struct Row {
    const char* symbol;
    const char* text;
    const char* unit;
  };
  const Row rows[5] = {
      {"L", "上段桩长度，单位米", "m"},
      {"E<sub>p</sub>", "桩身弹性模量，单位为千帕", "kPa"},
      {"A<sub>p</sub>", "桩身截面面积，单位为平方米", "m²"},
      {"W", "荷载箱上部桩自重，单位为千牛", "kN"},
      {"γ", "修正系数，黏性土、粉土γ=0.8，砂土γ=0.7，岩土γ=1", ""},
  };
  auto* grid = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(rows[i].symbol)), i, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(rows[i].text)), i, 1);
    boxes_[size_t(i)] = new QLineEdit;
    // The boxes are named Text1_2 to Text1_6.
    boxes_[size_t(i)]->setObjectName(QStringLiteral("Text1_%1").arg(i + 2));
    grid->addWidget(boxes_[size_t(i)], i, 2);
    grid->addWidget(new QLabel(QString::fromUtf8(rows[i].unit)), i, 3);
  }
  top->addLayout(grid);

  auto* kind = new QGroupBox(QStringLiteral("自平衡类型"));
  auto* kindRow = new QHBoxLayout(kind);
  option1_ = new QRadioButton(QStringLiteral("抗压"));
  option2_ = new QRadioButton(QStringLiteral("抗拔"));
  kindRow->addWidget(option1_);
  kindRow->addWidget(option2_);
  top->addWidget(kind);
  // A click passes the uplift flag to form1OptionClicked at once, before confirm: false for 抗压,
  // true for 抗拔.
  connect(option1_, &QRadioButton::clicked, this, [this] { form1OptionClicked(f_.ws, false); });
  connect(option2_, &QRadioButton::clicked, this, [this] { form1OptionClicked(f_.ws, true); });

  auto* buttons = new QHBoxLayout;
  auto* command3 = new QPushButton(QStringLiteral("上次信息"));
  auto* command1 = new QPushButton(QStringLiteral("确定"));
  auto* command2 = new QPushButton(QStringLiteral("退出"));
  // No button is the default one: Enter in a box presses nothing (an automatic default
  // would recall the last information over the values just typed).
  for (QPushButton* b : {command3, command1, command2}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  buttons->addWidget(command3);
  buttons->addWidget(command1);
  buttons->addWidget(command2);
  top->addLayout(buttons);
  connect(command3, &QPushButton::clicked, this, [this] { lastInfo(); });
  connect(command1, &QPushButton::clicked, this, [this] { confirm(); });
  connect(command2, &QPushButton::clicked, this, [this] { reject(); });
  // load runs after every widget exists, because it writes into boxes_ and option1_.
  load();
  makeFixedDialog(this);
}

void Form1Dialog::load() {
  const Form1State s = form1Load(f_.ws);
  for (int i = 0; i < 5; ++i) boxes_[size_t(i)]->setText(s.boxes[size_t(i)]);
  // Every load selects 抗压, whatever was chosen before.
  option1_->setChecked(true);
}

void Form1Dialog::lastInfo() {
  const auto texts = form1LastInfo(f_.ws);
  for (int i = 0; i < 5; ++i) boxes_[size_t(i)]->setText(texts[size_t(i)]);
}

void Form1Dialog::confirm() {
  Form1State s;
  for (int i = 0; i < 5; ++i) s.boxes[size_t(i)] = boxes_[size_t(i)]->text();
  s.compression = option1_->isChecked();
  // When form1Confirm returns false, the dialog stays open with the typed values.
  if (form1Confirm(f_, s)) accept();
}

}  // namespace vkt
