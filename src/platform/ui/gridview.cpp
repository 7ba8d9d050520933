#include "platform/ui/gridview.h"

#include "platform/ui/gridcelldelegate.h"

#include <QBrush>
#include <QHeaderView>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace vkt {

int twipsToPixelsX(const QWidget* w, double twips) { return int(std::lround(twips * w->logicalDpiX() / 1440.0)); }
int twipsToPixelsY(const QWidget* w, double twips) { return int(std::lround(twips * w->logicalDpiY() / 1440.0)); }

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row(), c = index.column();
  const bool fixed = r < grid_.fixedRows() || c < grid_.fixedCols();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return grid_.text(r, c);
    case Qt::TextAlignmentRole: {
      const int a = grid_.colAlignment(c);
      return a != 0 ? QVariant(a) : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    case Qt::BackgroundRole:
      if (fixed) return QVariant(QBrush(QColor(0xd4, 0xd0, 0xc8)));
      return grid_.colors().cellBack ? QVariant(QBrush(QColor::fromRgba(grid_.colors().cellBack))) : QVariant();
    case Qt::ForegroundRole:
      if (fixed || !grid_.colors().cellText) return {};
      return QVariant(QBrush(QColor::fromRgba(grid_.colors().cellText)));
    default:
      return {};
  }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (grid_.editable() != 0) f |= Qt::ItemIsEditable;
  return f;
}

GridView::GridView(const Grid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridTableModel(grid, this)) {
  setModel(model_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setDefaultSectionSize(22);
}

void GridView::refresh(bool force) {
  if (!force && grid_.revision() == shownRevision_) return;
  shownRevision_ = grid_.revision();
  model_->reload();
  clearSpans();
  for (const Grid::Span& s : grid_.mergedSpans())
    if (s.rowSpan > 1 || s.colSpan > 1) setSpan(s.row, s.col, s.rowSpan, s.colSpan);
  for (int r = 0; r < grid_.rows(); ++r)
    if (grid_.rowHeight(r) >= 0) setRowHeight(r, twipsToPixelsY(this, grid_.rowHeight(r)));
  applyColors();
  for (int c = 0; c < grid_.cols(); ++c) {
    if (grid_.autoSized(c)) resizeColumnToContents(c);
    else if (grid_.colWidth(c) >= 0) setColumnWidth(c, twipsToPixelsX(this, grid_.colWidth(c)));
  }
  layoutFrozenRows();
  setEditTriggers(grid_.editable() != 0 ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
  if (editGrid_) {
    // Keyboard and mouse editing: typing over a cell or clicking the current cell opens it.
    if (grid_.editable() != 0)
      setEditTriggers(editTriggers() | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Back on the model's first visible row and current cell.
    const int top = grid_.topRow() - grid_.fixedRows();
    if (grid_.rows() > 0 && grid_.cols() > 0) {
      scrollTo(model_->index(std::clamp(top, 0, grid_.rows() - 1), 0), QAbstractItemView::PositionAtTop);
      if (grid_.row() >= 0 && grid_.row() < grid_.rows() && grid_.col() >= 0 && grid_.col() < grid_.cols())
        selectionModel()->setCurrentIndex(model_->index(grid_.row(), grid_.col()),
                                          QItemSelectionModel::ClearAndSelect);
    }
  }
}

void GridView::applyColors() {
  const Grid::Colors& c = grid_.colors();
  if (c.emptyArea) {
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, QColor::fromRgba(c.emptyArea));
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
  }
  if (c.gridLines)
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(QColor::fromRgba(c.gridLines).name()));
}

void GridView::freezeFixedRows() {
  if (frozen_) return;
  frozen_ = new QTableView(this);
  frozen_->setModel(model_);
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  frozen_->setSelectionMode(QAbstractItemView::NoSelection);
  frozen_->horizontalHeader()->hide();
  frozen_->verticalHeader()->hide();
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setFrameShape(QFrame::NoFrame);
  viewport()->stackUnder(frozen_);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, frozen_->horizontalScrollBar(), &QScrollBar::setValue);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int c, int, int size) { frozen_->setColumnWidth(c, size); });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int r, int, int size) {
    frozen_->setRowHeight(r, size);
    layoutFrozenRows();
  });
  refresh(true);
}

void GridView::layoutFrozenRows() {
  if (!frozen_) return;
  const int fixed = std::min(grid_.fixedRows(), grid_.rows());
  int height = 0;
  for (int r = 0; r < fixed; ++r) height += rowHeight(r);
  frozen_->setVisible(height > 0);
  frozen_->clearSpans();
  for (const Grid::Span& s : grid_.mergedSpans())
    if (s.rowSpan > 1 || s.colSpan > 1) frozen_->setSpan(s.row, s.col, s.rowSpan, s.colSpan);
  for (int c = 0; c < grid_.cols(); ++c) frozen_->setColumnWidth(c, columnWidth(c));
  for (int r = 0; r < fixed; ++r) frozen_->setRowHeight(r, rowHeight(r));
  frozen_->setGeometry(viewport()->x(), viewport()->y(), viewport()->width(), height);
  frozen_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

void GridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  layoutFrozenRows();
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  layoutFrozenRows();
}

void GridView::enableEditing(Grid& grid, std::function<void(const std::function<void()>&)> run) {
  editGrid_ = &grid;
  grid.beep = [] { QApplication::beep(); };
  setItemDelegate(new GridCellDelegate(grid, std::move(run), this));
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    const int first = rowAt(0);
    if (editGrid_ && first >= 0) editGrid_->noteTopRow(first + editGrid_->fixedRows());
  });
  refresh(true);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (editGrid_ && current.isValid()) editGrid_->setCurrentCell(current.row(), current.column());
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  emit mouseMoved();
}

}  // namespace vkt
