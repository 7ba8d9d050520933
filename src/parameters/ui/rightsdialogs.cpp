/*
 * Builds the windows for rights, passwords and program information. Form4Dialog keeps its own
 * Form4Controls, writes edits into it and routes check and confirm clicks through the form4
 * handlers before resyncing. Form5Dialog keeps no model and hands the typed passwords to
 * form5::setPassword when a 确 认 is clicked. FrmAboutDialog splits kProgramCaption into a name and
 * a version, and each window closes itself through Form2's dialog list.
 */
#include "parameters/ui/rightsdialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vkt {

namespace {

QLineEdit* passwordBox(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setEchoMode(QLineEdit::Password);
  return e;
}

QPushButton* button(const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setAutoDefault(false);
  return b;
}

// Converts twips to pixels at 1440 per inch: at 96 dpi, 1480 and 1800 twips give 98 and 120
// pixels.
void placeAt1480x1800(QWidget* w) { w->move(1480 * w->logicalDpiX() / 1440, 1800 * w->logicalDpiY() / 1440); }

}  // namespace

Form4Dialog::Form4Dialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(kForm4Caption);
  Text1 = passwordBox(this);
  Check1 = new QCheckBox(this);
  Command1 = button("确  定", this);
  Command2 = button("退  出", this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("权力确认"), this), 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(Check1, 1, 1);
  grid->addWidget(Command1, 2, 0);
  grid->addWidget(Command2, 2, 1);
  connect(Text1, &QLineEdit::textEdited, this, [this](const QString& t) { model.Text1 = t; });
  // The model value is set before Check1_Click so the handler sees the new state; the sync then
  // shows the caption it chose.
  connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
    model.Check1 = on ? 1 : 0;
    form4::Check1_Click(model);
    syncFromModel();
  });
  // Synced before closing so that, when the window stays open, it shows what the handler did to
  // the password and check box.
  connect(Command1, &QPushButton::clicked, this, [this] {
    const bool done = form4::Command1_Click(f_, model);
    syncFromModel();
    if (done) f_.dialogs.close(DialogId::Form4);
  });
  connect(Command2, &QPushButton::clicked, this, [this] { f_.dialogs.close(DialogId::Form4); });
  placeAt1480x1800(this);
  // Form_Load runs once the controls and connections exist, and its result is shown at once.
  form4::Form_Load(f_, model);
  syncFromModel();
}

// Enter on either button does nothing; with autoDefault off, a click or the space bar presses
// them.
void Form4Dialog::keyPressEvent(QKeyEvent* event) {
  // Enter moves from the password box to the check box and on to "确  定".
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (Text1->hasFocus()) Check1->setFocus();
    else if (Check1->hasFocus()) Command1->setFocus();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Form4Dialog::syncFromModel() {
  // The text is replaced unconditionally here, which also puts the cursor at its end.
  Text1->setText(model.Text1);
  Check1->setChecked(model.Check1 != 0);
  Check1->setText(model.checkCaption);
}

Form5Dialog::Form5Dialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(kForm5Caption);
  Text1 = passwordBox(this);
  Text2 = passwordBox(this);
  Text3 = passwordBox(this);
  Text4 = passwordBox(this);
  Command1 = button("确 认", this);
  Command2 = button("确 认", this);
  Command3 = button("退  出", this);
  auto* layout = new QVBoxLayout(this);
  const auto frame = [this, layout](const char* title, QLineEdit* a, QLineEdit* b, QPushButton* ok) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(QStringLiteral("新密码"), box), 0, 0);
    g->addWidget(a, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("确认密码"), box), 1, 0);
    g->addWidget(b, 1, 1);
    g->addWidget(ok, 2, 1);
    layout->addWidget(box);
    // qOverload picks the no-argument setFocus, so Enter in the new password moves to its
    // confirmation and Enter there to the frame's 确 认.
    connect(a, &QLineEdit::returnPressed, b, qOverload<>(&QWidget::setFocus));
    connect(b, &QLineEdit::returnPressed, ok, qOverload<>(&QWidget::setFocus));
  };
  frame("管理人员密码", Text1, Text2, Command1);
  frame("操作人员密码", Text3, Text4, Command2);
  layout->addWidget(Command3, 0, Qt::AlignRight);
  connect(Command1, &QPushButton::clicked, this, [this] { setPassword(true); });
  connect(Command2, &QPushButton::clicked, this, [this] { setPassword(false); });
  // The right is dropped before the window closes, so leaving by this button ends administrator
  // access.
  connect(Command3, &QPushButton::clicked, this, [this] {
    form5::Command3_Click(f_);
    f_.dialogs.close(DialogId::Form5);
  });
  placeAt1480x1800(this);
}

// Works on copies of the two texts and writes them back afterwards, so when the handler empties
// both on a mismatch the boxes are emptied too.
void Form5Dialog::setPassword(bool admin) {
  QLineEdit* a = admin ? Text1 : Text3;
  QLineEdit* b = admin ? Text2 : Text4;
  QString pa = a->text(), pb = b->text();
  form5::setPassword(f_, admin, pa, pb);
  a->setText(pa);
  b->setText(pb);
}

// Returns the text after the last space of the trimmed caption; with no space, lastIndexOf gives
// -1 and the whole caption comes back.
QString programVersion() {
  const QString caption = kProgramCaption.trimmed();
  return caption.mid(caption.lastIndexOf(' ') + 1);
}

FrmAboutDialog::FrmAboutDialog(Form2& f, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("关于  VKT"));
  auto* layout = new QVBoxLayout(this);
  // Keeps every word but the last, the part programVersion returns, so name and version come from
  // one caption.
  auto* name = new QLabel(kProgramCaption.section(' ', 0, -2), this);
  QFont big = name->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  name->setFont(big);
  layout->addWidget(name);
  auto* line1 = new QFrame(this);
  line1->setFrameShape(QFrame::HLine);
  layout->addWidget(line1);
  lblVersion = new QLabel(QStringLiteral("版本 ") + programVersion(), this);
  layout->addWidget(lblVersion);
  auto* line2 = new QFrame(this);
  line2->setFrameShape(QFrame::HLine);
  layout->addWidget(line2);
  cmdOK = button("确定", this);
  layout->addWidget(cmdOK, 0, Qt::AlignRight);
  // The dialog stores no Form2; the lambda captures the referenced Form2 itself.
  connect(cmdOK, &QPushButton::clicked, this, [&f] { f.dialogs.close(DialogId::frmAbout); });
  setMinimumWidth(360);
  placeAt1480x1800(this);
}

}  // namespace vkt
