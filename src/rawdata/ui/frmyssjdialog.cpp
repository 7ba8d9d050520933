/*
 * Builds the modal, fixed-size raw data window: a GridView on fg_, twelve plain-text header labels
 * on the right and a square-metre unit made of an "m" label and a small raised "2". frmYssjLoad
 * fills the grid and returns the header lines. Its plateAreaShown flag shows or hides label 11
 * together with both unit labels. The fixed rows are frozen before the final refresh.
 */
#include "rawdata/ui/frmyssjdialog.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ui/gridview.h"
#include "platform/ui/twipsgeometry.h"
#include "rawdata/rawgrids.h"

namespace vkt {

namespace {
// Tops of the header lines Label3(0) to Label3(11), twips.
constexpr std::array<int, 12> kLineTops{570, 918, 1266, 1962, 2310, 2658, 3006, 3354, 3702, 4050, 1614, 4440};
}  // namespace

FrmYssjDialog::FrmYssjDialog(Form2& f, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral(" 原始数据"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(twipsSize(this, 15420, 11415));

  auto* label1 = new QLabel(QStringLiteral(" 原 始 数 据 表"), this);
  label1->setFont(QFont(QStringLiteral("宋体"), 15));
  setTwipsGeometry(label1, 2790, 150, 3225, 375);

  view_ = new GridView(fg_, this);
  view_->setFont(QFont(QStringLiteral("宋体"), 9));
  setTwipsGeometry(view_, 210, 570, 11550, 10320);

  for (int i = 0; i < 12; ++i) {
    // Label 10 starts empty and is wider (3045 twips). Label 11 is narrow (1365 twips) so the unit
    // at 13470 sits just to its right.
    auto* l = new QLabel(i == 10 ? QString() : QStringLiteral(" "), this);
    l->setTextFormat(Qt::PlainText);
    setTwipsGeometry(l, 12015, kLineTops[size_t(i)], i == 10 ? 3045 : i == 11 ? 1365 : 2955, 315);
    label3_[size_t(i)] = l;
  }
  lblM_ = new QLabel(QStringLiteral("m"), this);
  setTwipsGeometry(lblM_, 13470, 4440, 135, 195);
  // A 6-point "2", top-aligned next to the "m", forms the superscript of m².
  lbl_ = new QLabel(QStringLiteral("2"), this);
  lbl_->setFont(QFont(QStringLiteral("宋体"), 6));
  lbl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTwipsGeometry(lbl_, 13590, 4440, 135, 135);

  auto* command2 = new QPushButton(QStringLiteral("退出"), this);
  setTwipsGeometry(command2, 13410, 10440, 1215, 405);
  connect(command2, &QPushButton::clicked, this, [this] { close(); });

  const FrmYssjHeader header = frmYssjLoad(f.ws, fg_);
  for (int i = 0; i < 12; ++i) label3_[size_t(i)]->setText(header.lines[size_t(i)]);
  label3_[11]->setVisible(header.plateAreaShown);
  lblM_->setVisible(header.plateAreaShown);
  lbl_->setVisible(header.plateAreaShown);
  view_->freezeFixedRows();
  view_->refresh(true);
}

}  // namespace vkt
