/*
 * Builds the parameter window over Form2::orm16: thirty-one text boxes, twelve channel check
 * boxes, two more check boxes, nine radio buttons in four exclusive groups, two combo boxes and
 * two buttons. Text and check edits go straight into the model, while option and standard clicks
 * go through the orm16 handlers and then afterHandler. syncFromModel carries texts, enable states,
 * channel positions, selections, combo states, plate-area visibility and load captions back into
 * the controls. loadOrm16 runs before any control exists, and the window resyncs on every show.
 */
#include "parameters/ui/orm16dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "parameters/orm16model.h"
#include "parameters/presets.h"

namespace vkt {

namespace {

// Model positions are in twips; dividing by 15 gives pixels, so the channel frame's minimum of
// 4500 by 2100 twips is 300 by 140 pixels.
constexpr int kTwipsPerPixel = 15;

QLabel* label(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

QLineEdit* box(QWidget* parent, int width = 70) {
  auto* e = new QLineEdit(parent);
  e->setFixedWidth(width);
  return e;
}

}  // namespace

Orm16Dialog::Orm16Dialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(kOrm16Caption);
  loadOrm16(f_);  // a window opened without the load first runs it here
  for (int k = 0; k < 31; ++k) {
    // Boxes 17 to 30 fill the two timing rows, seven columns each, so they are made 42 pixels wide
    // instead of 70.
    Text1[size_t(k)] = box(this, k >= 17 ? 42 : 70);
    connect(Text1[size_t(k)], &QLineEdit::textEdited, this, [this, k](const QString& t) { f_.orm16.Text1[size_t(k)] = t; });
  }
  // Option[0] stays null so the array is indexed by the button numbers 1 to 9.
  for (int k = 1; k <= 9; ++k) Option[size_t(k)] = new QRadioButton(this);

  // 控制参数
  auto* frame6 = new QGroupBox(QStringLiteral("控制参数"), this);
  auto* g6 = new QGridLayout(frame6);
  g6->addWidget(label("标定系数    ", frame6), 0, 0);
  g6->addWidget(Text1[0], 0, 1);
  g6->addWidget(label("加载点动控制", frame6), 1, 0);
  g6->addWidget(Text1[1], 1, 1);
  g6->addWidget(label("卸载点动控制", frame6), 2, 0);
  g6->addWidget(Text1[2], 2, 1);
  Check2 = new QCheckBox(frame6);
  Check4 = new QCheckBox(frame6);
  g6->addWidget(Check2, 3, 0, Qt::AlignRight);
  g6->addWidget(label("1#荷载通道", frame6), 3, 1);
  g6->addWidget(Check4, 4, 0, Qt::AlignRight);
  g6->addWidget(label("自动控载", frame6), 4, 1);
  Combo2 = new QComboBox(frame6);
  Combo2->setEditable(true);
  Combo2->addItems(kSerialPortItems);
  Combo2->setMinimumWidth(90);
  g6->addWidget(label("串口设置", frame6), 5, 0);
  g6->addWidget(Combo2, 5, 1);

  // 桩基类型
  auto* frame8 = new QGroupBox(QStringLiteral("桩基类型"), this);
  auto* g8 = new QGridLayout(frame8);
  Option[1]->setText(QStringLiteral("单桩"));
  Option[2]->setText(QStringLiteral("地基"));
  g8->addWidget(Option[1], 0, 0);
  g8->addWidget(Option[2], 0, 1);
  auto* areaLabel = label("压板面积", frame8);
  auto* unit = new QLabel(QStringLiteral("m<sup>2</sup>"), frame8);
  auto* areaRow = new QHBoxLayout;
  areaRow->addWidget(areaLabel);
  areaRow->addWidget(Text1[3]);
  areaRow->addWidget(unit);
  areaRow->addStretch();
  g8->addLayout(areaRow, 1, 0, 1, 2);
  // The fourth slot stays null; syncFromModel skips null entries when showing or hiding this row.
  plateArea_ = {Text1[3], areaLabel, unit, nullptr};

  // 控载数据设定
  auto* frame2 = new QGroupBox(QStringLiteral("控载数据设定"), this);
  auto* g2 = new QGridLayout(frame2);
  Label4 = new QLabel(frame2);
  Label3 = new QLabel(frame2);
  Label5 = new QLabel(frame2);
  Label8 = new QLabel(frame2);
  // These captions stand beside Text1[4] to Text1[7] in this order; their texts come from the
  // model.
  QLabel* loadLabels[4] = {Label4, Label3, Label5, Label8};
  for (int i = 0; i < 4; ++i) {
    g2->addWidget(loadLabels[i], i, 0);
    g2->addWidget(Text1[size_t(4 + i)], i, 1);
  }

  //  保护值设定
  auto* frame1 = new QGroupBox(QStringLiteral(" 保护值设定"), this);
  auto* g1 = new QGridLayout(frame1);
  const char* protect[4] = {"最大沉降允许值(mm)", "不均匀沉降允许值(mm)", "加载保护时间(秒)", "位移量程报警值(mm)"};
  for (int i = 0; i < 4; ++i) {
    g1->addWidget(label(protect[i], frame1), i, 0);
    g1->addWidget(Text1[size_t(8 + i)], i, 1);
  }
  Text1[12]->hide();  // the anchor-pile uplift alarm is never offered

  // 稳定标准
  auto* frame5 = new QGroupBox(QStringLiteral("稳定标准"), this);
  auto* g5 = new QGridLayout(frame5);
  Combo1 = new QComboBox(frame5);
  // A standard's list position is its index p, the same index activated later passes to
  // selectStandard.
  for (int p = 0; p < kStandardCount; ++p) Combo1->addItem(standardName(p));
  g5->addWidget(Combo1, 0, 0, 1, 4);
  const char* stable[4] = {"维荷时间(分)", "判稳时间(分)", "判稳次数(次)", "稳定沉降(mm)"};
  for (int i = 0; i < 4; ++i) {
    // Two pairs per row: i = 3 goes to row 2, columns 2 and 3, beside Text1[16].
    g5->addWidget(label(stable[i], frame5), 1 + i / 2, (i % 2) * 2);
    g5->addWidget(Text1[size_t(13 + i)], 1 + i / 2, (i % 2) * 2 + 1);
  }
  Option[5]->setText(QStringLiteral("向下位移判稳"));
  Option[6]->setText(QStringLiteral("向上位移判稳"));
  Option[7]->setText(QStringLiteral("双向位移判稳"));
  // Options 5 and 6 are hidden and not laid out, but they stay in the third exclusive group with
  // option 7.
  Option[5]->hide();
  Option[6]->hide();
  g5->addWidget(Option[7], 3, 0, 1, 2);

  // 定时标准
  auto* frame4 = new QGroupBox(QStringLiteral("定时标准"), this);
  auto* g4 = new QGridLayout(frame4);
  g4->addWidget(label("加载定时(分)", frame4), 0, 0);
  g4->addWidget(label("卸载定时(分)", frame4), 1, 0);
  for (int i = 0; i < 6; ++i) {
    g4->addWidget(Text1[size_t(17 + i)], 0, 1 + i);
    g4->addWidget(Text1[size_t(23 + i)], 1, 1 + i);
  }
  g4->addWidget(Text1[29], 0, 7);
  g4->addWidget(Text1[30], 1, 7);

  // 位移通道选择: boxes placed by the model (twips inside the frame).
  auto* frame3 = new QGroupBox(QStringLiteral("位移通道选择"), this);
  frame3_ = frame3;
  frame3->setMinimumSize(4500 / kTwipsPerPixel, 2100 / kTwipsPerPixel);
  label20_ = label("向下位移", frame3);
  label21_ = label("向上位移", frame3);
  label22_ = label("桩顶位移", frame3);
  // The channel boxes are not in a layout; syncFromModel moves them to the model's positions
  // inside frame3.
  for (int k = 0; k < 12; ++k) {
    Check1[size_t(k)] = new QCheckBox(QStringLiteral("%1#").arg(k + 1), frame3);
    if (k >= 8) Check1[size_t(k)]->hide();  // 9# to 12# are never shown
    // A click stores only 1 or 0; a model value of 2 shows as partially checked.
    connect(Check1[size_t(k)], &QCheckBox::clicked, this, [this, k](bool on) { f_.orm16.Check1[size_t(k)] = on ? 1 : 0; });
  }

  // 千斤顶选用 and 桩端土层类型
  auto* frame7 = new QGroupBox(QStringLiteral("千斤顶选用"), this);
  auto* g7 = new QVBoxLayout(frame7);
  Option[3]->setText(QStringLiteral("双油路千斤顶"));
  Option[4]->setText(QStringLiteral("单油路千斤顶"));
  g7->addWidget(Option[3]);
  g7->addWidget(Option[4]);
  auto* frame9 = new QGroupBox(QStringLiteral("桩端土层类型"), this);
  auto* g9 = new QVBoxLayout(frame9);
  Option[8]->setText(QStringLiteral("巨粒土、粗粒土或坚硬黏质土"));
  Option[9]->setText(QStringLiteral("半坚硬黏质土、细粒土"));
  g9->addWidget(Option[8]);
  g9->addWidget(Option[9]);

  // Each frame's buttons form their own exclusive group.
  int g = 0;
  // Zero pads the shorter groups and is skipped, so {1, 2, 0} groups Option[1] with Option[2];
  // groups_ keeps the groups in this order.
  for (auto group : {std::array<int, 3>{1, 2, 0}, {3, 4, 0}, {5, 6, 7}, {8, 9, 0}}) {
    auto* bg = groups_[size_t(g++)] = new QButtonGroup(this);
    for (int k : group)
      if (k) bg->addButton(Option[size_t(k)]);
  }
  for (int k = 1; k <= 9; ++k)
    connect(Option[size_t(k)], &QRadioButton::clicked, this, [this, k] {
      orm16::selectOptionButton(f_, k);
      afterHandler();
    });
  // activated fires only on a user choice, so the index set by syncFromModel does not reach
  // selectStandard.
  connect(Combo1, &QComboBox::activated, this, [this](int index) {
    orm16::selectStandard(f_, index);
    afterHandler();
  });
  // These two boxes have no handler; their state goes straight into the model as 1 or 0.
  connect(Check2, &QCheckBox::clicked, this, [this](bool on) { f_.orm16.Check2 = on ? 1 : 0; });
  connect(Check4, &QCheckBox::clicked, this, [this](bool on) { f_.orm16.Check4 = on ? 1 : 0; });

  Command1 = new QPushButton(QStringLiteral("确 定"), this);
  Command2 = new QPushButton(QStringLiteral("退 出"), this);
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] {
    // Form2 is bound to a local because the handler closes this window; showModel is then reached
    // without reading this dialog's members.
    Form2& f = f_;
    orm16::Command1_Click(f);  // closes this window
    f.showModel();
  });
  connect(Command2, &QPushButton::clicked, this, [this] { orm16::Command2_Click(f_); });

  auto* grid = new QGridLayout(this);
  grid->addWidget(frame6, 0, 0);
  grid->addWidget(frame2, 0, 1);
  grid->addWidget(frame1, 0, 2);
  grid->addWidget(frame8, 1, 0);
  grid->addWidget(frame5, 1, 1, 1, 2);
  grid->addWidget(frame3, 2, 0);
  grid->addWidget(frame4, 2, 1, 1, 2);
  grid->addWidget(frame7, 3, 0);
  grid->addWidget(frame9, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  grid->addLayout(buttons, 3, 2, Qt::AlignBottom);
  syncFromModel();
}

// Every option and standard click ends here: this window is refreshed from the model first, then
// Form2::showModel runs.
void Orm16Dialog::afterHandler() {
  syncFromModel();
  f_.showModel();
}

void Orm16Dialog::showEvent(QShowEvent* event) {
  syncFromModel();
  QDialog::showEvent(event);
}

void Orm16Dialog::syncFromModel() {
  const Orm16Controls& c = f_.orm16;
  for (int k = 0; k < 31; ++k) {
    QLineEdit* e = Text1[size_t(k)];
    if (e->text() != c.Text1[size_t(k)]) e->setText(c.Text1[size_t(k)]);
    e->setEnabled(c.Text1Enabled[size_t(k)]);
  }
  // Child positions get 16 pixels added to clear the frame title: a top of 600 twips becomes 600 /
  // 15 + 16 = 56 pixels.
  const int titleSpace = 16;
  const auto px = [](int twips) { return twips / kTwipsPerPixel; };
  // The 向下位移 caption stays at the first row's fixed top; the other two captions follow the model.
  label20_->move(8, px(Orm16Design::kRowTop[0]) + titleSpace);
  label21_->move(8, px(c.Label21Top) + titleSpace);
  label22_->move(8, px(c.Label22Top) + titleSpace);
  for (int k = 0; k < 12; ++k) {
    QSignalBlocker b(Check1[size_t(k)]);
    // Model value 2 shows as partially checked, any other nonzero value as checked, and 0 as
    // unchecked.
    Check1[size_t(k)]->setCheckState(c.Check1[size_t(k)] == 2 ? Qt::PartiallyChecked
                                     : c.Check1[size_t(k)]    ? Qt::Checked
                                                              : Qt::Unchecked);
    Check1[size_t(k)]->move(px(c.Check1Left[size_t(k)]), px(c.Check1Top[size_t(k)]) + titleSpace);
  }
  Check2->setChecked(c.Check2 == 1);
  Check4->setChecked(c.Check4 == 1);
  // A group may have no button selected: exclusivity is lifted while the states are set.
  for (QButtonGroup* bg : groups_) bg->setExclusive(false);
  for (int k = 1; k <= 9; ++k) {
    QSignalBlocker b(Option[size_t(k)]);
    Option[size_t(k)]->setChecked(c.Option[size_t(k)]);
  }
  for (QButtonGroup* bg : groups_) bg->setExclusive(true);
  Option[1]->setEnabled(c.Option1Enabled);
  Option[2]->setEnabled(c.Option2Enabled);
  {
    QSignalBlocker b(Combo1);
    Combo1->setCurrentIndex(c.Combo1ListIndex);
  }
  {
    // The index is set first and the edit text after it, so the shown text is Combo2Text even when
    // it is not a list item; the box is disabled on every sync.
    QSignalBlocker b(Combo2);
    Combo2->setCurrentIndex(c.Combo2ListIndex);
    Combo2->setEditText(c.Combo2Text);
    Combo2->setEnabled(false);
  }
  // The area box and its labels are shown or hidden together; the null slot is skipped.
  for (QWidget* w : plateArea_)
    if (w) w->setVisible(c.plateAreaVisible);
  Label4->setText(c.Label4);
  Label3->setText(c.Label3);
  Label5->setText(c.Label5);
  Label8->setText(c.Label8);
}

}  // namespace vkt
