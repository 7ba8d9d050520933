#include "platform/ui/gridtextdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextOption>

namespace vkt {

namespace {
bool keepLayouts = true;
constexpr size_t kMostLayouts = 8192;  // a few screens of cells; then the store starts again

// A text the style lays out on one line with nothing special about it: no line ends,
// tabs or blanks at either end (which the style's layout measures apart).
bool plainText(const QString& t) {
  if (t.isEmpty() || t.front().isSpace() || t.back().isSpace()) return false;
  for (QChar c : t)
    if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator || c.isSurrogate() || c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
      return false;
  return true;
}
}  // namespace

void GridTextDelegate::setKeepLayouts(bool on) { keepLayouts = on; }

const GridTextDelegate::Laid& GridTextDelegate::laidOut(const QStyleOptionViewItem& opt, int width) const {
  const bool wrap = opt.features & QStyleOptionViewItem::WrapText;
  const Qt::Alignment align = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
  Key key{opt.text, opt.font, width, int(align) * 2 + (wrap ? 1 : 0)};
  auto it = layouts_.find(key);
  if (it != layouts_.end()) return it->second;
  if (layouts_.size() >= kMostLayouts) layouts_.clear();
  // Laid out as the style lays out an item's text: the same options, line width and
  // line positions.
  Laid laid;
  laid.layout = std::make_unique<QTextLayout>(opt.text, opt.font);
  laid.layout->setCacheEnabled(true);  // keeps the shaped glyphs, which a draw would otherwise shape again
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  option.setTextDirection(opt.direction);
  option.setAlignment(align);
  laid.layout->setTextOption(option);
  laid.layout->beginLayout();
  int lines = 0;
  qreal widest = 0;
  while (true) {
    QTextLine line = laid.layout->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition(QPointF(0, laid.height));
    laid.height += line.height();
    widest = std::max(widest, line.naturalTextWidth());
    ++lines;
  }
  laid.layout->endLayout();
  laid.oneLine = lines == 1 && widest <= width;
  return layouts_.emplace(std::move(key), std::move(laid)).first->second;
}

void GridTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const bool plain = keepLayouts && plainText(opt.text) && opt.direction == Qt::LeftToRight &&
                     !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) &&
                     !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing));
  if (!plain) {
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    return;
  }
  // Without a check box or an icon the text has the whole cell less its margins.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
  const Laid& laid = laidOut(opt, textRect.width());
  if (!laid.oneLine || laid.height > textRect.height()) {
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    return;
  }
  // The style paints the cell without its text (background, selection), then the text
  // goes where and in the colour the style puts it.
  const QString text = opt.text;
  opt.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  const QSize layoutSize(textRect.width(), int(laid.height));
  const QRect layoutRect = QStyle::alignedRect(opt.direction, opt.displayAlignment, layoutSize, textRect);
  QPalette::ColorGroup cg = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active)) cg = QPalette::Inactive;
  painter->save();
  painter->setClipRect(opt.rect);
  painter->setPen(opt.palette.color(cg, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
  laid.layout->draw(painter, QPointF(textRect.x(), layoutRect.top()));
  painter->restore();
}

}  // namespace vkt
