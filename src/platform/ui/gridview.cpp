#include "platform/ui/gridview.h"

#include "platform/ui/gridcelldelegate.h"

#include <QBrush>
#include <QHeaderView>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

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
      return fixed ? QVariant(QBrush(QColor(0xd4, 0xd0, 0xc8))) : QVariant();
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

namespace {
constexpr int kRowHeight = 22;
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
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  top_ = makePane();
  left_ = makePane();
  corner_ = makePane();
  // The panes follow the view's scrolling along their free direction.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(), &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
    for (QTableView* p : {top_, left_, corner_}) p->setColumnWidth(col, size);
    placePanes();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
    for (QTableView* p : {top_, left_, corner_}) p->setRowHeight(row, size);
    placePanes();
  });
}

QTableView* GridView::makePane() {
  auto* p = new QTableView(this);
  p->setModel(model_);
  p->setFocusPolicy(Qt::NoFocus);
  p->horizontalHeader()->hide();
  p->verticalHeader()->hide();
  p->verticalHeader()->setDefaultSectionSize(kRowHeight);
  p->setFrameShape(QFrame::NoFrame);
  p->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  p->setSelectionMode(QAbstractItemView::NoSelection);
  p->setEditTriggers(QAbstractItemView::NoEditTriggers);
  p->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
  p->viewport()->setMouseTracking(true);
  p->viewport()->installEventFilter(this);
  // A press or click on a fixed cell acts as on the view.
  connect(p, &QTableView::pressed, this, [this](const QModelIndex& i) {
    setCurrentIndex(i);
    emit pressed(i);
  });
  connect(p, &QTableView::clicked, this, [this](const QModelIndex& i) { emit clicked(i); });
  p->hide();
  return p;
}

int GridView::frozenHeight() const {
  int h = 0;
  for (int r = 0; r < std::min(grid_.fixedRows(), grid_.rows()); ++r) h += rowHeight(r);
  return h;
}

int GridView::frozenWidth() const {
  int w = 0;
  for (int c = 0; c < std::min(grid_.fixedCols(), grid_.cols()); ++c) w += columnWidth(c);
  return w;
}

void GridView::placePanes() {
  if (!top_) return;
  const QRect vp = viewport()->geometry();
  const int h = std::min(frozenHeight(), vp.height());
  const int w = std::min(frozenWidth(), vp.width());
  // A pane shows only while the table holds rows or columns below or right of it.
  const bool rowsPane = h > 0 && grid_.rows() > grid_.fixedRows();
  const bool colsPane = w > 0 && grid_.cols() > grid_.fixedCols();
  top_->setVisible(rowsPane);
  left_->setVisible(colsPane);
  corner_->setVisible(rowsPane && colsPane);
  top_->setGeometry(vp.x(), vp.y(), vp.width(), h);
  left_->setGeometry(vp.x(), vp.y(), w, vp.height());
  corner_->setGeometry(vp.x(), vp.y(), w, h);
  top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  left_->raise();
  top_->raise();
  corner_->raise();
}

void GridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  placePanes();
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  placePanes();
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  if (!index.isValid() || hint != EnsureVisible) return;
  // A cell hidden under the frozen panes: scroll it to just below or right of them.
  const QRect r = visualRect(index);
  if (index.row() >= grid_.fixedRows() && r.top() < frozenHeight())
    verticalScrollBar()->setValue(verticalScrollBar()->value() - (frozenHeight() - r.top() + rowHeight(index.row()) - 1) /
                                                                      std::max(1, rowHeight(index.row())));
  if (index.column() >= grid_.fixedCols() && r.left() < frozenWidth()) {
    int need = frozenWidth() - r.left();
    int v = horizontalScrollBar()->value();
    for (int c = index.column() - 1; need > 0 && v > 0 && c >= 0; --c, --v) need -= columnWidth(c);
    horizontalScrollBar()->setValue(v);
  }
}

int GridView::columnWidthFor(int col) const {
  // The widest texts by length decide; only those few are measured, not every row.
  std::vector<std::pair<qsizetype, int>> longest;  // (length, row), at most 4
  for (int r = 0; r < grid_.rows(); ++r) {
    const qsizetype n = grid_.text(r, col).size();
    if (longest.size() < 4 || n > longest.back().first) {
      longest.emplace_back(n, r);
      std::sort(longest.begin(), longest.end(), [](auto& a, auto& b) { return a.first > b.first; });
      if (longest.size() > 4) longest.pop_back();
    }
  }
  const QFontMetrics fm(font());
  int w = 0;
  for (const auto& [n, r] : longest) w = std::max(w, fm.horizontalAdvance(grid_.text(r, col)));
  return w + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
}

void GridView::relayout() {
  model_->reload();
  for (QTableView* p : {static_cast<QTableView*>(this), top_, left_, corner_}) {
    p->clearSpans();
    for (const Grid::Span& s : grid_.mergedSpans())
      if (s.rowSpan > 1 || s.colSpan > 1) p->setSpan(s.row, s.col, s.rowSpan, s.colSpan);
  }
  for (int r = 0; r < grid_.rows(); ++r)
    if (grid_.rowHeight(r) >= 0) setRowHeight(r, twipsToPixelsY(this, grid_.rowHeight(r)));
  applyColors();
  for (int c = 0; c < grid_.cols(); ++c) {
    if (grid_.autoSized(c)) setColumnWidth(c, columnWidthFor(c));
    else if (grid_.colWidth(c) >= 0) setColumnWidth(c, twipsToPixelsX(this, grid_.colWidth(c)));
  }
  for (QTableView* p : {top_, left_, corner_}) {
    for (int c = 0; c < grid_.cols(); ++c) p->setColumnWidth(c, columnWidth(c));
    for (int r = 0; r < std::min(grid_.fixedRows(), grid_.rows()); ++r) p->setRowHeight(r, rowHeight(r));
  }
  horizontalScrollBar()->setValue(0);  // a new table starts at its left edge
  placePanes();
}

void GridView::refresh(bool force) {
  if (!force && grid_.revision() == shownRevision_) return;
  shownRevision_ = grid_.revision();
  const Grid::RowRange changed = grid_.takeChangedRows();
  if (force || grid_.layoutRevision() != shownLayout_) {
    shownLayout_ = grid_.layoutRevision();
    relayout();
  } else if (changed.first <= changed.last) {
    model_->rowsChanged(changed.first, changed.last);
    // Merged header cells follow the texts of the fixed rows.
    if (changed.first < grid_.fixedRows()) {
      for (QTableView* p : {static_cast<QTableView*>(this), top_, left_, corner_}) {
        p->clearSpans();
        for (const Grid::Span& s : grid_.mergedSpans())
          if (s.rowSpan > 1 || s.colSpan > 1) p->setSpan(s.row, s.col, s.rowSpan, s.colSpan);
      }
    }
    // Columns sized to their contents follow the changed texts.
    for (int c = 0; c < grid_.cols(); ++c)
      if (grid_.autoSized(c)) {
        const int w = columnWidthFor(c);
        if (w > columnWidth(c)) setColumnWidth(c, w);
      }
  }
  placePanes();
  setEditTriggers(grid_.editable() != 0 ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
  if (editGrid_) {
    // Keyboard and mouse editing: typing over a cell or clicking the current cell opens it.
    if (grid_.editable() != 0)
      setEditTriggers(editTriggers() | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Back on the model's first visible row and current cell.
    const int top = grid_.topRow() - grid_.fixedRows();
    if (grid_.rows() > 0 && grid_.cols() > 0) {
      // Only the rows move: the columns stay where the user scrolled them (a new table
      // has already started at its left edge).
      const int left = horizontalScrollBar()->value();
      scrollTo(model_->index(std::clamp(top, 0, grid_.rows() - 1), 0), QAbstractItemView::PositionAtTop);
      horizontalScrollBar()->setValue(left);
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

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && top_ &&
      (watched == top_->viewport() || watched == left_->viewport() || watched == corner_->viewport()))
    emit mouseMoved();
  return QTableView::eventFilter(watched, event);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  emit mouseMoved();
}

}  // namespace vkt
