#include "platform/ui/gridview.h"

#include "platform/ui/gridcelldelegate.h"
#include "platform/ui/gridtextdelegate.h"

#include <QBrush>
#include <QHeaderView>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
      // The fixed cells in the button colour; the others in the model's cell colour, or
      // the view's own when it has none.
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

namespace {
constexpr int kRowHeight = 22;
}

GridView::GridView(const Grid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridTableModel(grid, this)) {
  setModel(model_);
  setItemDelegate(new GridTextDelegate(this));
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
  // The view's own fixed rows and columns are hidden (the panes show them): only the
  // other sections pass their sizes on.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
    if (col < grid_.fixedCols()) return;
    for (QTableView* p : {top_, left_, corner_}) p->setColumnWidth(col, size);
    placePanes();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
    if (row < grid_.fixedRows()) return;
    for (QTableView* p : {top_, left_, corner_}) p->setRowHeight(row, size);
    placePanes();
  });
}

QTableView* GridView::makePane() {
  auto* p = new QTableView(this);
  p->setModel(model_);
  p->setItemDelegate(new GridTextDelegate(p));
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
  for (int r = 0; r < std::min(grid_.fixedRows(), grid_.rows()); ++r) h += corner_->rowHeight(r);
  return h;
}

int GridView::frozenWidth() const {
  int w = 0;
  for (int c = 0; c < std::min(grid_.fixedCols(), grid_.cols()); ++c) w += corner_->columnWidth(c);
  return w;
}

void GridView::placePanes() {
  if (!top_) return;
  // The panes stand in the view's margins, beside and above the scrolled cells, so a
  // scrolled row or column starts where they end however tall or wide they are.
  const QRect inner = rect().adjusted(frameWidth(), frameWidth(), -frameWidth(), -frameWidth());
  const int h = std::min(frozenHeight(), std::max(0, inner.height() / 2));
  const int w = std::min(frozenWidth(), std::max(0, inner.width() / 2));
  // A pane shows only while the table holds rows or columns below or right of it.
  const bool rowsPane = h > 0 && grid_.rows() > grid_.fixedRows();
  const bool colsPane = w > 0 && grid_.cols() > grid_.fixedCols();
  const QMargins margins(colsPane ? w : 0, rowsPane ? h : 0, 0, 0);
  if (viewportMargins() != margins) setViewportMargins(margins);
  const QRect vp = viewport()->geometry();
  top_->setVisible(rowsPane);
  left_->setVisible(colsPane);
  corner_->setVisible(rowsPane && colsPane);
  top_->setGeometry(vp.x(), vp.y() - margins.top(), vp.width(), margins.top());
  left_->setGeometry(vp.x() - margins.left(), vp.y(), margins.left(), vp.height());
  corner_->setGeometry(vp.x() - margins.left(), vp.y() - margins.top(), margins.left(), margins.top());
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
  // The fixed rows and columns are hidden here (the panes show them): a fixed cell is
  // brought into view along its free direction only.
  if (!index.isValid()) return;
  const int firstRow = rowAt(0), firstCol = columnAt(0);  // what shows now
  const int row = index.row() < grid_.fixedRows() ? firstRow : index.row();
  const int col = index.column() < grid_.fixedCols() ? firstCol : index.column();
  if (row < 0 || col < 0) return;
  QTableView::scrollTo(index.sibling(row, col), hint);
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
  // The model is reset and the sections are sized one by one below; their headers keep
  // quiet meanwhile (each count or size change would lay the views out again, with the
  // scroll bars' ranges of the default sizes: the bars would be painted again even when
  // the new table leaves them as they were; and each size change would start the views'
  // deferred repaint of that row or column, a second paint of the whole table). The views
  // are laid out once at the end.
  std::vector<std::unique_ptr<QSignalBlocker>> quiet;
  for (QTableView* p : {static_cast<QTableView*>(this), top_, left_, corner_})
    for (QHeaderView* h : {p->horizontalHeader(), p->verticalHeader()}) quiet.push_back(std::make_unique<QSignalBlocker>(h));
  model_->reload();
  // Sizes are read and set on shown sections: show what the last layout hid.
  for (int r = 0; r < std::min(hiddenRows_, grid_.rows()); ++r) {
    setRowHidden(r, false);
    left_->setRowHidden(r, false);
  }
  for (int c = 0; c < std::min(hiddenCols_, grid_.cols()); ++c) {
    setColumnHidden(c, false);
    top_->setColumnHidden(c, false);
  }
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
  const int fixedRows = std::min(grid_.fixedRows(), grid_.rows());
  const int fixedCols = std::min(grid_.fixedCols(), grid_.cols());
  for (QTableView* p : {top_, left_, corner_}) {
    for (int c = 0; c < grid_.cols(); ++c) p->setColumnWidth(c, columnWidth(c));
    for (int r = 0; r < fixedRows; ++r) p->setRowHeight(r, rowHeight(r));
  }
  // The fixed columns' pane runs beside the rows: it takes their heights.
  for (int r = fixedRows; r < grid_.rows(); ++r)
    if (grid_.rowHeight(r) >= 0) left_->setRowHeight(r, rowHeight(r));
  // The view hides its fixed rows and columns, which the panes show in its margins; the
  // top pane hides the fixed columns and the left pane the fixed rows, so each scrolls
  // in step with the view.
  for (int r = 0; r < fixedRows; ++r) {
    setRowHidden(r, true);
    left_->setRowHidden(r, true);
  }
  for (int c = 0; c < fixedCols; ++c) {
    setColumnHidden(c, true);
    top_->setColumnHidden(c, true);
  }
  hiddenRows_ = fixedRows;
  hiddenCols_ = fixedCols;
  horizontalScrollBar()->setValue(0);  // a new table starts at its left edge
  placePanes();
  // Lay the views out now rather than on their deferred layout a moment later, which
  // would paint the new table a second time.
  quiet.clear();
  for (QTableView* p : {static_cast<QTableView*>(this), top_, left_, corner_}) p->doItemsLayout();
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
  if (grid_.homeRequests() != shownHome_) {
    shownHome_ = grid_.homeRequests();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
  }
  placePanes();
  setEditTriggers(grid_.editable() != 0 ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
  if (editGrid_) {
    // Keyboard and mouse editing: typing over a cell or clicking the current cell opens it.
    if (grid_.editable() != 0)
      setEditTriggers(editTriggers() | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Back on the model's first visible row and current cell.
    if (grid_.rows() > 0 && grid_.cols() > 0) {
      // Only the rows move: the columns stay where the user scrolled them (a new table
      // has already started at its left edge).
      const int left = horizontalScrollBar()->value();
      const int top = std::max(grid_.topRow(), grid_.fixedRows());  // the first row below the fixed ones
      scrollTo(model_->index(std::clamp(top, 0, grid_.rows() - 1), std::min(grid_.fixedCols(), grid_.cols() - 1)),
               QAbstractItemView::PositionAtTop);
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
  if (c.gridLines) {
    // A style sheet set again polishes the view and its children anew and repaints all
    // of them (scroll bars included): only a new colour is set.
    const QString sheet = QStringLiteral("QTableView { gridline-color: %1; }").arg(QColor::fromRgba(c.gridLines).name());
    if (sheet != styleSheet()) setStyleSheet(sheet);
  }
}

void GridView::enableEditing(Grid& grid, std::function<void(const std::function<void()>&)> run) {
  editGrid_ = &grid;
  grid.beep = [] { QApplication::beep(); };
  setItemDelegate(new GridCellDelegate(grid, std::move(run), this));
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    const int first = rowAt(0);  // the first row below the fixed rows' pane
    if (editGrid_ && first >= 0) editGrid_->noteTopRow(first);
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
