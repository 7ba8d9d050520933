/*
 * Builds the maximised raw data table window: a GridView over fg2_ and ten plain-text header
 * labels beside it. One call to form13Load both fills the grid and returns the header texts. Once
 * loaded, the view freezes the fixed rows, is refreshed and has its columns widened to fit their
 * headings. Each time the window is shown, it scrolls to the grid's top row.
 */
#include "rawdata/ui/form13window.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QShowEvent>

#include "platform/ui/gridview.h"
#include "platform/ui/twipsgeometry.h"
#include "rawdata/rawgrids.h"

namespace vkt {

namespace {
// Tops in twips of the ten header labels, one per entry of the array form13Load returns.
constexpr std::array<int, 10> kLineTops{690, 1020, 1365, 1695, 2040, 2370, 2700, 3045, 3375, 3690};
}  // namespace

Form13Window::Form13Window(Form2& f, QWidget* parent) : QWidget(parent) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral(" 原始数据"));
  resize(twipsSize(this, 7920, 5700));
  setWindowState(Qt::WindowMaximized);

  auto* label1 = new QLabel(QStringLiteral(" 原 始 数 据 表"), this);
  label1->setFont(QFont(QStringLiteral("宋体"), 15));
  setTwipsGeometry(label1, 2820, 150, 3225, 375);

  form13DesignGrid(fg2_);
  view_ = new GridView(fg2_, this);
  view_->setFont(QFont(QStringLiteral("宋体"), 9));
  // Rows default to 300 twips high and may not shrink below that.
  view_->verticalHeader()->setMinimumSectionSize(twipsToPixelsY(this, 300));
  view_->verticalHeader()->setDefaultSectionSize(twipsToPixelsY(this, 300));
  setTwipsGeometry(view_, 180, 600, kForm13GridWidth, 6465);

  for (int i = 0; i < 10; ++i) {
    auto* l = new QLabel(QStringLiteral(" "), this);
    l->setTextFormat(Qt::PlainText);
    setTwipsGeometry(l, 8430, kLineTops[size_t(i)], 2955, 315);
    label3_[size_t(i)] = l;
  }
  auto* command2 = new QPushButton(QStringLiteral("关  闭"), this);
  setTwipsGeometry(command2, 8700, 5970, 1095, 495);
  connect(command2, &QPushButton::clicked, this, [this] { close(); });
  // Escape closes the window like its button and its close box.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { close(); });

  // Label i takes header line i; the grid is filled by the same call.
  const std::array<QString, 10> header = form13Load(f.ws, fg2_);
  for (int i = 0; i < 10; ++i) label3_[size_t(i)]->setText(header[size_t(i)]);
  view_->freezeFixedRows();
  view_->refresh(true);
  // Runs after the refresh, so the widths being compared are the ones the view actually shows.
  widenToHeadings();
}

void Form13Window::widenToHeadings() {
  // The designed widths suit the original's narrower font: a column whose heading would be
  // cut is widened to show it whole.
  const QFontMetrics metrics(view_->font());
  // The focus frame margin on both sides plus 6 pixels. For example, a 40-pixel heading with a
  // 1-pixel margin needs 48 pixels.
  const int padding = 2 * view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 6;
  for (int c = 0; c < fg2_.cols(); ++c) {
    const int needed = metrics.horizontalAdvance(fg2_.text(0, c)) + padding;
    if (view_->columnWidth(c) < needed) view_->setColumnWidth(c, needed);
  }
}

void Form13Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The last readings in view.
  if (fg2_.topRow() > 0 && fg2_.topRow() < fg2_.rows())
    view_->scrollTo(view_->model()->index(fg2_.topRow(), 0), QAbstractItemView::PositionAtTop);
}

}  // namespace vkt
