/*
 * Builds the Qt windows for two models: Form14's test-control buttons and Form6's channel table.
 * Each dialog creates its widgets, wires its buttons to model handlers through run, and calls
 * showModel on the main window after each handler. Form14 reads its eight enable flags once, after
 * Form_Load. Form6 loads its model first so that its edits and boxes start from the model's
 * values, and it copies every control back into the model before each handler runs.
 */
#include "instrument/ui/testcontroldialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vkt {

namespace {

// Builds a group box with wrapped plain-text lines on the left, which take the stretch, and the
// given buttons stacked in a column on the right.
QGroupBox* frame(const QString& caption, const QStringList& texts, const std::vector<QPushButton*>& buttons) {
  auto* box = new QGroupBox(caption);
  auto* row = new QHBoxLayout(box);
  auto* lines = new QVBoxLayout;
  for (const QString& t : texts) {
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    lines->addWidget(l);
  }
  row->addLayout(lines, 1);
  auto* col = new QVBoxLayout;
  for (QPushButton* b : buttons) col->addWidget(b);
  row->addLayout(col);
  return box;
}

}  // namespace

Form14Dialog::Form14Dialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(QStringLiteral("测试控制"));
  setModal(false);
  move(1000 / 15, 0);
  // Index 0 is an empty placeholder so that captions[i], command_[i] and handlers[i] line up with
  // the one-based Command1 to Command8; command_[0] stays null.
  const char* captions[9] = {"", "清零设置", "开始测试", "结束测试", "暂停测试", "手动记录", "加载下一级", "卸载下一级", "退  出"};
  for (int i = 1; i <= 8; ++i) {
    command_[size_t(i)] = new QPushButton(QString::fromUtf8(captions[i]));
    command_[size_t(i)]->setObjectName(QStringLiteral("Command%1").arg(i));
    command_[size_t(i)]->setAutoDefault(false);
    command_[size_t(i)]->setMinimumWidth(100);
  }
  auto* top = new QVBoxLayout(this);
  top->addWidget(frame(QStringLiteral("清零注意事项"),
                       {QStringLiteral("１、位移应优先在传感器端清零。"), QStringLiteral("２、荷载应在无压力情况下清零。")},
                       {command_[1]}));
  top->addWidget(frame(QStringLiteral("开始测试前请检查"),
                       {QStringLiteral("１、油路连接是否正确，油泵打到加压位置，　　打开油泵电机开关！"),
                        QStringLiteral("２、传输、控制电缆是否接好！"), QStringLiteral("３、确认测试参数输入无误！")},
                       {command_[2], command_[5]}));
  top->addWidget(frame(QStringLiteral("结束测试"),
                       {QStringLiteral("１、提前终止本次试验。"), QStringLiteral("２、测试正常结束。")}, {command_[3]}));
  top->addWidget(frame(QStringLiteral("暂停测试"),
                       {QStringLiteral("１、保存现场测试状态，退出系统。下次进入　　系统时将自动继续本次试验。")},
                       {command_[4]}));
  auto* frame5 = new QGroupBox(QStringLiteral("荷载控制"));
  auto* row5 = new QHBoxLayout(frame5);
  for (int i : {6, 7, 8}) row5->addWidget(command_[size_t(i)]);
  top->addWidget(frame5);
  void (Form14::*handlers[9])(Form2&) = {nullptr,
                                         &Form14::Command1_Click,
                                         &Form14::Command2_Click,
                                         &Form14::Command3_Click,
                                         &Form14::Command4_Click,
                                         &Form14::Command5_Click,
                                         &Form14::Command6_Click,
                                         &Form14::Command7_Click,
                                         &Form14::Command8_Click};
  // Each lambda copies its member pointer h, because the handlers array is local and is gone once
  // the constructor returns.
  for (int i = 1; i <= 8; ++i) {
    auto h = handlers[i];
    connect(command_[size_t(i)], &QPushButton::clicked, this, [this, h] { run(h); });
  }
  // Form_Load runs before the enable flags are read, so the buttons start in the states the
  // workspace gives the model; run does not read these flags again after a click.
  model_.Form_Load(f_.ws);
  for (int i = 1; i <= 8; ++i) command_[size_t(i)]->setEnabled(model_.Command[size_t(i)]);
}

void Form14Dialog::run(void (Form14::*handler)(Form2&)) {
  (model_.*handler)(f_);
  f_.showModel();
}

Form6Dialog::Form6Dialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(QStringLiteral("数据设置"));
  setModal(false);
  // Integer division gives 400 / 15 = 26 and 300 / 15 = 20 pixels.
  move(400 / 15, 300 / 15);
  // The model is loaded before any widget is created, because the edits and reverse boxes take
  // their first values from Text1, Text2 and Check2.
  model_.Form_Load(f_);
  auto* top = new QVBoxLayout(this);
  auto* frame1 = new QGroupBox(QStringLiteral("控载数据设置"));
  auto* grid = new QGridLayout(frame1);
  const char* heads[5] = {"通 道", "当前值", "修改值", "清零", "反向"};
  for (int c = 0; c < 5; ++c) grid->addWidget(new QLabel(QString::fromUtf8(heads[c])), 0, c, Qt::AlignCenter);
  auto* frame2 = new QGroupBox(QStringLiteral("锚桩数据设置"));
  auto* grid2 = new QGridLayout(frame2);
  // Index 0 is the load and 1 to 12 are gauges. Indexes 0 to 8 go into the first grid at rows 1 to
  // 9, below the header row, and 9 to 12 go into the second grid at rows 1 to 4; for example, i =
  // 10 lands in grid2 at row 2.
  for (int i = 0; i <= 12; ++i) {
    const size_t k = size_t(i);
    text1_[k] = new QLineEdit(model_.Text1[k]);
    text1_[k]->setReadOnly(true);
    text2_[k] = new QLineEdit(model_.Text2[k]);
    check1_[k] = new QCheckBox;
    check2_[k] = new QCheckBox;
    check2_[k]->setChecked(model_.Check2[k]);
    text1_[k]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    text2_[k]->setObjectName(QStringLiteral("Text2_%1").arg(i));
    check1_[k]->setObjectName(QStringLiteral("Check1_%1").arg(i));
    check2_[k]->setObjectName(QStringLiteral("Check2_%1").arg(i));
    const QString name = i == 0 ? QStringLiteral("荷 载") : QStringLiteral("位移%1").arg(i);
    QGridLayout* g = i <= 8 ? grid : grid2;
    const int row = i <= 8 ? i + 1 : i - 8;
    g->addWidget(new QLabel(name), row, 0);
    g->addWidget(text1_[k], row, 1);
    g->addWidget(text2_[k], row, 2);
    g->addWidget(check1_[k], row, 3, Qt::AlignCenter);
    g->addWidget(check2_[k], row, 4, Qt::AlignCenter);
    // Only the first nine zero boxes follow zeroBoxesEnabled; those of gauges 9 to 12 stay enabled
    // but sit in the hidden frame.
    if (i <= 8) check1_[k]->setEnabled(model_.zeroBoxesEnabled);
  }
  // The load's new value and reverse box are hidden in the design, and so is the frame
  // of gauges 9# to 12#.
  text2_[0]->setEnabled(model_.text2LoadEnabled);
  text2_[0]->setVisible(false);
  check2_[0]->setVisible(false);
  frame2->setVisible(false);
  top->addWidget(frame1);
  top->addWidget(frame2);
  check3_ = new QCheckBox(QStringLiteral("全部清零"));
  check3_->setObjectName(QStringLiteral("Check3"));
  check3_->setEnabled(model_.zeroBoxesEnabled);
  auto* buttons = new QHBoxLayout;
  auto* command3 = new QPushButton(QStringLiteral("位移传感器 调整量程"));
  auto* command1 = new QPushButton(QStringLiteral("确  认"));
  auto* command2 = new QPushButton(QStringLiteral("退  出"));
  for (QPushButton* b : {command3, command1, command2}) b->setAutoDefault(false);
  buttons->addWidget(check3_);
  buttons->addWidget(command3);
  buttons->addWidget(command1);
  buttons->addWidget(command2);
  top->addLayout(buttons);
  // Ticking 全部清零 lets the model set the zero flags through Check3_Click, and only indexes 0 to 8
  // are copied back to the visible boxes.
  connect(check3_, &QCheckBox::clicked, this, [this] {
    model_.Check3 = check3_->isChecked();
    model_.Check3_Click();
    for (int i = 0; i <= 8; ++i) check1_[size_t(i)]->setChecked(model_.Check1[size_t(i)]);
  });
  connect(command1, &QPushButton::clicked, this, [this] { run(&Form6::Command1_Click); });
  connect(command2, &QPushButton::clicked, this, [this] { run(&Form6::Command2_Click); });
  connect(command3, &QPushButton::clicked, this, [this] { run(&Form6::Command3_Click); });
}

// Copies all 13 rows, hidden ones included, into the model so that a handler sees what was typed
// and ticked; the read-only Text1 values are not copied back.
void Form6Dialog::readControls() {
  for (int i = 0; i <= 12; ++i) {
    const size_t k = size_t(i);
    model_.Text2[k] = text2_[k]->text();
    model_.Check1[k] = check1_[k]->isChecked();
    model_.Check2[k] = check2_[k]->isChecked();
  }
  model_.Check3 = check3_->isChecked();
}

// The controls are read first, because the model holds only what readControls last stored.
void Form6Dialog::run(void (Form6::*handler)(Form2&)) {
  readControls();
  (model_.*handler)(f_);
  f_.showModel();
}

}  // namespace vkt
