#include "documents/reportdocument.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <unordered_map>

#include "documents/numberroom.h"
#include "documents/pdfjoin.h"
#include "platform/savefile.h"
#include "platform/sidetask.h"

namespace vkt {

namespace {

constexpr double kCellPadX = 60;   // twips between a cell's line and its text
constexpr double kCellPadY = 30;
constexpr double kCellReach = kCellPadX / 2;  // how far a word may reach into the padding
// The least size (points) of a cell text's piece that has no break keeping its number whole
// and its brackets at the right ends of lines ("（-12.345）"), below kLeastTextPoints.
constexpr double kLeastPiecePoints = 5;
constexpr double kCellLine = 15;   // cell line width
constexpr double kNumberGap = kCellReach;  // a number stands at least this far from its cell's lines
constexpr double kRuleGap = 60;    // between the header/footer rule and the text area

// A page's items grow by an eighth when full, not twice over: a page of a long table holds
// hundreds of cells, and the sign-off and page number added after them would otherwise
// leave every such page with room for as many again (tens of megabytes on a full test).
constexpr size_t kItemSlack = 16;
void addItem(ReportPage& page, PageItem&& item) {
  std::vector<PageItem>& items = page.items;
  if (items.size() == items.capacity()) items.reserve(items.size() + std::max(kItemSlack, items.size() / 8));
  items.push_back(std::move(item));
}

// An alignment code as an item keeps it: codes beyond the item's field draw as left anyway.
std::int16_t itemAlign(int code) {
  using Limits = std::numeric_limits<std::int16_t>;
  return code >= Limits::min() && code <= Limits::max() ? std::int16_t(code) : std::int16_t(ReportDocument::kAlignLeft);
}

bool sameFont(const ReportFont& a, const ReportFont& b) {
  return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.name == b.name;
}

QFont qfontOf(const ReportFont& f) {
  QFont font(f.name);
  font.setPixelSize(std::max(1, int(std::lround(f.size * 20))));  // one pixel = one twip
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Font metrics by font, with the widths of texts already measured: the layout measures
// many cells with few fonts and few distinct texts. The report is composed on the one
// user-interface thread.
int liveMeasures = 0;  // FontMeasure objects alive

constexpr int kWrapFlags = Qt::TextWordWrap;

// How texts are painted: wrapped at word boundaries, and a word wider than its line broken
// between characters (as Chinese is) rather than cut off at the line's ends. Where every
// word fits, the lines are the word-wrapped lines of kWrapFlags. Tabs print as blanks, as
// with the flags.
QTextOption wrapOption(int alignment, Qt::LayoutDirection direction) {
  QTextOption option{Qt::Alignment(alignment)};
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(direction);
  option.setTabStopDistance(-1);
  return option;
}

// A text laid out with wrapOption, where a line breaks only between the text's pieces
// (lineBreaks) before it breaks between characters: withBreakHints writes them in as
// zero-width spaces and word joiners, which have no glyph and no width, where those differ
// from Qt's own breaks.
QString breakableText(const QString& text) { return withBreakHints(text); }

struct FontMeasure {
  explicit FontMeasure(const QFont& f) : font(f), fm(f), lineSpacing(fm.lineSpacing()) { ++liveMeasures; }
  ~FontMeasure() { --liveMeasures; }
  FontMeasure(const FontMeasure&) = delete;
  FontMeasure& operator=(const FontMeasure&) = delete;
  const QFont font;
  QFontMetricsF fm;
  const double lineSpacing;  // asked for every cell: kept rather than asked of the font engine
  QHash<QString, double> widths;
  double width(const QString& text) {
    // A number is summed from its characters' advances, which costs less than looking it
    // up: only other texts are kept, and a first composition does the same work as later.
    double w = 0;
    if (numberWidth(text, &w)) return w;
    auto it = widths.constFind(text);
    if (it != widths.constEnd()) return *it;
    if (widths.size() > 50000) widths.clear();
    w = fm.horizontalAdvance(text);
    widths.insert(text, w);
    return w;
  }
  // Height of a text wrapped to `width`. A word wider than the line by more than `slack`
  // breaks after a hyphen or slash, else between characters (as it is then painted, with
  // wrapOption and breakableText), and `broken` is set; a narrower one stays whole and sets
  // `reaches`.
  double wrappedHeight(const QString& text, double width, double slack, bool* broken, bool* reaches) {
    const QRectF wrapped = fm.boundingRect(QRectF(0, 0, width, 1e7), kWrapFlags, text);
    if (wrapped.width() <= width + 0.01) return wrapped.height();
    if (wrapped.width() <= width + slack + 0.01) {
      *reaches = true;
      return wrapped.height();
    }
    *broken = true;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(font);
    const QTextOption option = wrapOption(Qt::AlignLeft | Qt::AlignTop, painter.layoutDirection());
    return painter.boundingRect(QRectF(0, 0, width, 1e7), breakableText(text), option).height();
  }

  // Height of a cell's text, laid out as it is painted (wrapOption, breakableText): within
  // `width` where its widest piece (textPieces) fits it; else within `width` + `slack`, where
  // the widest piece reaches into the cell's padding (`reaches`) or, wider still, breaks
  // inside its brackets and before a number's sign, then between characters (`broken`).
  double cellHeight(const QString& text, double width, double slack, bool* broken, bool* reaches) {
    double widest = 0;
    for (QStringView piece : textPieces(text)) widest = std::max(widest, this->width(piece.trimmed().toString()));
    bool tight = false;
    if (widest > width + 0.01) {
      width += slack;
      tight = widest > width + 0.01;
      (tight ? *broken : *reaches) = true;
    }
    const QString key = QString::number(width, 'f', 2) + QLatin1Char('/') + text;
    if (auto it = heights.constFind(key); it != heights.constEnd()) return *it;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(font);
    const QTextOption option = wrapOption(Qt::AlignLeft | Qt::AlignTop, painter.layoutDirection());
    const double h = painter.boundingRect(QRectF(0, 0, width, 1e7), cellBreakableText(text, tight, width), option)
                         .height();
    if (heights.size() > 20000) heights.clear();
    heights.insert(key, h);
    return h;
  }
  QHash<QString, double> heights;  // cell texts' heights by line width and text

  // A cell's text as it is laid out in lines `width` wide: where `tight`, its pieces wider
  // than the line break tighter inside (lineBreaks' tooWide).
  QString cellBreakableText(const QString& text, bool tight, double width) {
    return tight ? withBreakHints(text, widerThan(width)) : breakableText(text);
  }
  // A piece wider than `width` in this font, blanks at its ends aside (lineBreaks' tooWide).
  PieceTooWide widerThan(double width) {
    return [this, width](QStringView piece) { return this->width(piece.trimmed().toString()) > width + 0.01; };
  }

 private:
  // A table's numbers are mostly distinct texts: laying each out to measure it was most of
  // a first composition. When no pair of the characters of numbers moves closer or apart
  // in this font (checked once, pair by pair), a number's width is the sum of its
  // characters' advances: the same value the layout gives.
  static constexpr char kNumberChars[] = "0123456789.-:";
  static constexpr int kNumberCharCount = int(sizeof kNumberChars) - 1;
  int pairsChecked_ = 0;  // 0 not yet, 1 the sums hold, -1 they do not
  double advance_[kNumberCharCount] = {};

  static int numberCharIndex(QChar c) {
    for (int i = 0; i < kNumberCharCount; ++i)
      if (c == QLatin1Char(kNumberChars[i])) return i;
    return -1;
  }
  bool numberWidth(const QString& text, double* w) {
    if (text.isEmpty() || pairsChecked_ < 0) return false;
    for (QChar c : text)
      if (numberCharIndex(c) < 0) return false;
    if (pairsChecked_ == 0) {
      for (int i = 0; i < kNumberCharCount; ++i)
        advance_[i] = fm.horizontalAdvance(QString(QLatin1Char(kNumberChars[i])));
      pairsChecked_ = 1;
      for (int i = 0; i < kNumberCharCount && pairsChecked_ > 0; ++i)
        for (int j = 0; j < kNumberCharCount; ++j) {
          const QString pair = QString(QLatin1Char(kNumberChars[i])) + QLatin1Char(kNumberChars[j]);
          if (fm.horizontalAdvance(pair) != advance_[i] + advance_[j]) {
            pairsChecked_ = -1;
            break;
          }
        }
      if (pairsChecked_ < 0) return false;
    }
    double sum = 0;
    for (QChar c : text) sum += advance_[numberCharIndex(c)];
    *w = sum;
    return true;
  }
};

// The measurements of every font used, owned by the cache. They are dropped while the
// application still stands (font metrics need its font system) and again at exit.
class MeasureCache {
 public:
  MeasureCache() { qAddPostRoutine(&MeasureCache::clearAll); }
  FontMeasure& of(const ReportFont& f) {
    // The last font asked for answers most calls without building a key.
    if (last_ && lastFont_.size == f.size && lastFont_.bold == f.bold && lastFont_.italic == f.italic &&
        lastFont_.name == f.name)
      return *last_;
    const QString key = f.name + QLatin1Char('/') + QString::number(f.size) + QLatin1String(f.bold ? "b" : "") +
                        QLatin1String(f.italic ? "i" : "");
    std::unique_ptr<FontMeasure>& slot = measures_[key];
    if (!slot) slot = std::make_unique<FontMeasure>(qfontOf(f));
    lastFont_ = f;
    last_ = slot.get();
    return *last_;
  }
  void clear() {
    last_ = nullptr;
    measures_.clear();
  }
  static MeasureCache& instance() {
    static MeasureCache cache;
    return cache;
  }

 private:
  static void clearAll() { instance().clear(); }
  std::unordered_map<QString, std::unique_ptr<FontMeasure>> measures_;
  ReportFont lastFont_;
  FontMeasure* last_ = nullptr;
};

FontMeasure& measureOf(const ReportFont& f) { return MeasureCache::instance().of(f); }

int qtAlign(int code) {
  switch (code) {
    case ReportDocument::kAlignCentre: return Qt::AlignHCenter;
    case ReportDocument::kAlignRight: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

}  // namespace

namespace {
const QStringList& substitutedFaces() {
  static const QStringList faces = {QStringLiteral("Tahoma"), QStringLiteral("宋体"), QStringLiteral("黑体"),
                                    QStringLiteral("Arial"),  QStringLiteral("SimSun"), QStringLiteral("SimHei")};
  return faces;
}
}  // namespace

void installReportFontSubstitutions() {
  static bool done = false;
  if (done || !QGuiApplication::instance()) return;  // the font list needs the application
  done = true;
  QString cjk;
  const QStringList families = QFontDatabase::families();
  for (const QString& f : {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                           QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing CN")})
    if (families.contains(f)) {
      cjk = f;
      break;
    }
  if (cjk.isEmpty()) return;
  for (const QString& face : substitutedFaces())
    if (!families.contains(face)) QFont::insertSubstitution(face, cjk);
}

bool isSubstitutedReportFace(const QString& name) { return substitutedFaces().contains(name); }

// ---- pictures -------------------------------------------------------------------------

ReportPicture ReportPicture::fromImage(const QImage& img) {
  ReportPicture p;
  p.image = img;
  const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
  const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 96 / 0.0254;
  p.naturalSize = QSizeF(img.width() / dpmX / 0.0254 * 1440, img.height() / dpmY / 0.0254 * 1440);
  p.paint = [img](QPainter& painter, const QRectF& r) { painter.drawImage(r, img); };
  return p;
}

QImage ReportPicture::raster() const {
  if (!image.isNull()) return image;
  // 150 dots per inch, 1 to 4000 dots each way (clamped before the conversion: any size)
  auto dots = [](double twips) { return std::isnan(twips) ? 1 : int(std::clamp(twips / 1440 * 150, 1.0, 4000.0)); };
  const int w = dots(naturalSize.width());
  const int h = dots(naturalSize.height());
  QImage out(w, h, QImage::Format_RGB32);
  out.fill(Qt::white);
  if (paint) {
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, QRectF(0, 0, w, h));
  }
  return out;
}

// ---- measurement ----------------------------------------------------------------------

double ReportDocument::lineHeight(const ReportFont& font) { return measureOf(font).lineSpacing; }

int ReportDocument::liveFontMeasures() { return liveMeasures; }

void ReportDocument::releaseFontMeasures() { MeasureCache::instance().clear(); }

double ReportDocument::textWidth(const ReportFont& font, const QString& text) {
  return measureOf(font).width(text);
}

double ReportDocument::textHeight(const ReportFont& font, const QString& text, double width) {
  bool broken = false, reaches = false;
  return textHeight(font, text, width, 0, &broken, &reaches);
}

double ReportDocument::textHeight(const ReportFont& font, const QString& text, double width, double slack,
                                  bool* broken, bool* reaches, bool cell) {
  FontMeasure& m = measureOf(font);
  if (text.isEmpty()) return m.lineSpacing;
  if (!text.contains(QLatin1Char('\n')) && m.width(text) <= width) return m.lineSpacing;
  width = std::max(1.0, width);
  return std::max(m.lineSpacing, cell ? m.cellHeight(text, width, slack, broken, reaches)
                                      : m.wrappedHeight(text, width, slack, broken, reaches));
}

namespace {
// Which text, in which font, line width and slack past it (what decides how it is laid out),
// breaks inside a word or reaches past its line.
QString fitKey(const ReportFont& f, const QString& text, double width, double slack) {
  return QString::number(width, 'f', 2) + QLatin1Char('+') + QString::number(slack, 'f', 2) + QLatin1Char('/') +
         QString::number(f.size) +
         QLatin1String(f.bold ? "b" : "") +
         QLatin1String(f.italic ? "i" : "") + QLatin1Char('/') + f.name + QLatin1Char('/') + text;
}
}  // namespace

double ReportDocument::measure(const ReportFont& font, const QString& text, double width, double slack, bool cell) {
  bool broken = false, reaches = false;
  const double h = textHeight(font, text, width, slack, &broken, &reaches, cell);
  if (broken || reaches) {
    TextFitNote note{broken ? TextFit::Broken : TextFit::Reaches, 0, {}};
    // A cell's broken text is laid out in its line and the padding it reaches into, as
    // cellHeight measured it.
    if (broken && cell) note.painted = measureOf(font).cellBreakableText(text, true, std::max(1.0, width) + slack);
    unusualTexts_[fitKey(font, text, std::max(1.0, width), slack)] = std::move(note);
  }
  return h;
}

ReportDocument::CellTextFont ReportDocument::cellTextFont(const ReportFont& font, const QString& text,
                                                          double cellWidth, double slack) {
  const double area = cellWidth - 2 * kCellPadX;
  FontMeasure& m = measureOf(font);
  const double width = m.width(text);
  if (width <= area && !text.contains(QLatin1Char('\n'))) return {font, true};
  if (!isNumberText(text)) return {pieceFont(font, text, area, slack), false};
  // Into the padding first; when the cell is narrower still, smaller, in whole twips of
  // the font's pixel size (the steps the painting has), down to the least size.
  const double room = std::max(1.0, cellWidth - 2 * kNumberGap);
  ReportFont drawn = font;
  double drawnWidth = width;
  if (width > room) {
    const int least = std::min(int(std::lround(font.size * 20)), int(std::lround(kLeastTextPoints * 20)));
    for (int pixels = std::max(least, int(std::floor(font.size * 20 * room / width)));; --pixels) {
      drawn.size = pixels / 20.0;
      drawnWidth = measureOf(drawn).width(text);
      if (drawnWidth <= room) break;
      if (pixels <= least) return {drawn, false};  // no room on one line even at the least size
    }
  }
  unusualTexts_[fitKey(drawn, text, std::max(1.0, area), slack)] = {TextFit::Number, float(drawnWidth), {}};
  return {drawn, true};
}

// A text that wraps: in its own font where its widest piece (textPieces) fits a line of
// `area` (or reaches `slack` past it into the padding); else in the largest smaller one, in
// whole twips of the font's pixel size, at which it fits the line, down to the least size
// (where a piece still wider breaks between characters).
ReportFont ReportDocument::pieceFont(const ReportFont& font, const QString& text, double area, double slack) {
  double widest = 0;
  QString widestPiece;
  FontMeasure& m = measureOf(font);
  for (QStringView piece : textPieces(text)) {
    const QString p = piece.trimmed().toString();
    if (const double w = m.width(p); w > widest) widest = w, widestPiece = p;
  }
  if (widest <= area + slack || area <= 0) return font;
  const int least = std::min(int(std::lround(font.size * 20)), int(std::lround(kLeastTextPoints * 20)));
  ReportFont drawn = font;
  for (int pixels = std::max(least, int(std::floor(font.size * 20 * area / widest)));; --pixels) {
    drawn.size = pixels / 20.0;
    if (measureOf(drawn).width(widestPiece) <= area) return drawn;
    if (pixels <= least) break;
  }
  // No room at the least size: the text breaks tighter inside its pieces that have none, where
  // no number is parted from its digits or sign and no bracket is left at a line's wrong end
  // (lineBreaks' tooWide). A piece with no room even so ("（-12.345）") is drawn a little
  // smaller still, down to kLeastPiecePoints, where that keeps it whole; else it breaks
  // between characters at the least size.
  const double room = area + slack;
  auto widestTight = [&text, room](const ReportFont& f) {
    FontMeasure& m = measureOf(f);
    double widestTight = 0;
    for (QStringView piece : textPieces(text, m.widerThan(room)))
      widestTight = std::max(widestTight, m.width(piece.trimmed().toString()));
    return widestTight;
  };
  if (widestTight(drawn) <= room + 0.01) return drawn;
  ReportFont smaller = drawn;
  for (int pixels = int(std::lround(drawn.size * 20)) - 1; pixels >= int(std::lround(kLeastPiecePoints * 20));
       --pixels) {
    smaller.size = pixels / 20.0;
    if (widestTight(smaller) <= room + 0.01) return smaller;
  }
  return drawn;
}

ReportDocument::TextFit ReportDocument::fitOf(const ReportFont& font, const QString& text, double width,
                                              double slack, double* oneLineWidth, const QString** painted) const {
  if (unusualTexts_.empty()) return TextFit::Wrapped;
  const auto it = unusualTexts_.find(fitKey(font, text, std::max(1.0, width), slack));
  if (it == unusualTexts_.end()) return TextFit::Wrapped;
  if (oneLineWidth) *oneLineWidth = it->second.width;
  if (painted && !it->second.painted.isEmpty()) *painted = &it->second.painted;
  return it->second.fit;
}

// ---- table cells ----------------------------------------------------------------------

ReportFont tableCellFont(const ReportTable& t, const ReportCell& cell) {
  ReportFont f = t.font;
  if (cell.bold >= 0) f.bold = cell.bold == 1;
  if (cell.fontSize > 0) f.size = cell.fontSize;
  return f;
}

// ---- document ----------------------------------------------------------------------------

ReportDocument::ReportDocument() { installReportFontSubstitutions(); }

void ReportDocument::startDoc() {
  clear();
  open_ = true;
  lastError_.clear();
  addPage();
  shownPage_ = 1;
}

bool ReportDocument::endDoc() {
  if (inTable_) endTable();
  open_ = false;
  if (!exportFile_.isEmpty() && exportFormat_ >= kExportRtf) return writeRtf(exportFile_);
  return true;
}

void ReportDocument::clear() {
  pages_.clear();
  unusualTexts_.clear();
  tables_.clear();
  blocks_.clear();
  fonts_.clear();
  lastFont_ = 0;
  pictures_.clear();
  inTable_ = false;
  open_ = false;
  y_ = 0;
  shownPage_ = 0;
  rtfHeaderFooter_.clear();
}

void ReportDocument::addPage() {
  pages_.emplace_back();
  y_ = marginTop_;
}

void ReportDocument::ensurePage() {
  if (pages_.empty()) {
    open_ = true;
    addPage();
    shownPage_ = 1;
  }
}

ReportPage& ReportDocument::current() {
  ensurePage();
  return pages_.back();
}

void ReportDocument::newPage() {
  ensurePage();
  FlowBlock b;
  b.kind = FlowBlock::PageBreak;
  b.page = currentPage();
  blocks_.push_back(b);
  addPage();
}

void ReportDocument::newPageIfUsed() {
  if (pages_.empty() || !pages_.back().hasContent()) {
    ensurePage();
    return;
  }
  newPage();
}

void ReportDocument::setPageSize(int width, int height) {
  if (width > 0 && height > 0) {
    pageWidth_ = width;
    pageHeight_ = height;
  }
}

void ReportDocument::setMarginTop(int twips) {
  marginTop_ = std::clamp(twips, 0, pageHeight_ - marginBottom_ - 1);
  if (!pages_.empty() && !pages_.back().hasContent()) y_ = marginTop_;
}
void ReportDocument::setMarginBottom(int twips) {
  marginBottom_ = std::clamp(twips, 0, pageHeight_ - marginTop_ - 1);
}
void ReportDocument::setMarginLeft(int twips) {
  marginLeft_ = std::clamp(twips, 0, pageWidth_ - marginRight_ - 1);
}
void ReportDocument::setMarginRight(int twips) {
  marginRight_ = std::clamp(twips, 0, pageWidth_ - marginLeft_ - 1);
}

QStringList ReportDocument::splitHeaderFooter(const QString& text, int pageNumber) {
  QString t = text;
  t.replace(QStringLiteral("%d"), QString::number(pageNumber));
  QStringList parts = t.split(QLatin1Char('|'));
  while (parts.size() < 3) parts.append(QString());
  return parts.mid(0, 3);
}

namespace {
// The line a header (footer) is painted in, from the header font's line height.
QRectF headerLine(double left, double width, double marginTop, double lh) {
  return QRectF(left, std::max(0.0, marginTop - kRuleGap - lh - 20), width, lh);
}
QRectF footerLine(double left, double width, double footTop, double lh) {
  return QRectF(left, footTop + kRuleGap + 20, width, lh);
}
}  // namespace

QRectF ReportDocument::headerFooterTextRect(bool footer, int part, int page) const {
  const QString& text = footer ? footer_ : header_;
  if (text.isEmpty() || part < 0 || part > 2) return {};
  const QString t = splitHeaderFooter(text, page + 1)[part];
  if (t.isEmpty()) return {};
  const double left = textLeft(), width = textRight() - textLeft(), lh = lineHeight(headerFont_);
  const QRectF line =
      footer ? footerLine(left, width, pageHeight_ - marginBottom_, lh) : headerLine(left, width, marginTop_, lh);
  const double w = std::min(textWidth(headerFont_, t), width);
  const double x = part == 0 ? left : part == 1 ? left + (width - w) / 2 : left + width - w;
  return QRectF(x, line.top(), w, lh);
}

void ReportDocument::addNamedStyle(const QString& name, int flags) {
  namedStyles_.append(name + QLatin1Char(' ') + QString::number(flags));
}

// ---- flow ------------------------------------------------------------------------------

namespace {

QString withoutTrailingBlanks(QString s) {
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  return s;
}

// `pieces` in lines `width` twips wide as `m` measures them: each line as many whole pieces as
// fit it, without the blanks at its end (they hang past it), the lines joined by line ends; the
// text as it is where it fits one line (as textHeight tells one line).
QString piecewiseLines(const QStringList& pieces, FontMeasure& m, double width) {
  const QString text = pieces.join(QString());
  if (text.contains(QLatin1Char('\n')) || m.width(text) <= width) return text;
  QStringList lines;
  QString line;
  for (const QString& piece : pieces) {
    const QString longer = line + piece;
    if (!line.trimmed().isEmpty() && m.width(withoutTrailingBlanks(longer)) > width) {
      lines << withoutTrailingBlanks(line);
      line = piece;
    } else {
      line = longer;
    }
  }
  lines << withoutTrailingBlanks(line);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

void ReportDocument::paragraph(const QString& text) { addParagraph(text, text, {}); }

void ReportDocument::paragraph(const QStringList& pieces) {
  addParagraph(pieces.join(QString()), piecewiseLines(pieces, measureOf(font_), textRight() - textLeft()), pieces);
}

// A paragraph of `text`, laid out and painted as `laidOut` (the text, or its lines).
void ReportDocument::addParagraph(const QString& text, const QString& laidOut, const QStringList& pieces) {
  if (inTable_) endTable();
  ensurePage();
  const double width = textRight() - textLeft();
  const double h = measure(font_, laidOut, width, 0);
  if (!fits(h) && y_ > marginTop_ + 0.5) addPage();
  FlowBlock b;
  b.kind = FlowBlock::Paragraph;
  b.page = currentPage();
  if (h > printableHeight()) {
    splitParagraph(laidOut, width);
  } else {
    PageItem item;
    item.kind = PageItem::Paragraph;
    item.rect = QRectF(textLeft(), y_, width, h);
    item.text = laidOut;
    item.ref = fontRef(font_);
    item.align = itemAlign(align_);
    addItem(current(), std::move(item));
    y_ += h;
  }
  b.text = text;
  b.pieces = pieces;
  b.font = font_;
  b.align = align_;
  blocks_.push_back(b);
}

// A paragraph taller than a page: its lines go on as many pages as they need.
void ReportDocument::splitParagraph(const QString& text, double width) {
  QTextLayout layout(text, qfontOf(font_));
  QTextOption option(Qt::Alignment(qtAlign(align_)));
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  struct Line {
    int start, length;
    double height;
  };
  std::vector<Line> lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines.push_back({line.textStart(), line.textLength(), line.height()});
  }
  layout.endLayout();
  size_t i = 0;
  while (i < lines.size()) {
    double h = 0;
    const int start = lines[i].start;
    int end = start;
    while (i < lines.size() && (h == 0 || fits(h + lines[i].height))) {
      h += lines[i].height;
      end = lines[i].start + lines[i].length;
      ++i;
    }
    PageItem item;
    item.kind = PageItem::Paragraph;
    item.rect = QRectF(textLeft(), y_, width, h);
    item.text = text.mid(start, end - start).trimmed();
    measure(font_, item.text, width, 0);
    item.ref = fontRef(font_);
    item.align = itemAlign(align_);
    addItem(current(), std::move(item));
    y_ += h;
    if (i < lines.size()) addPage();
  }
}

void ReportDocument::textBox(const QString& text, double left, double top, double width, double height, int page) {
  ensurePage();
  if (page < 0 || page > currentPage()) page = currentPage();
  measure(font_, text, width, 0);  // a word wider than the box breaks in it
  PageItem item;
  item.kind = PageItem::TextBox;
  item.rect = QRectF(left, top, width, height);
  item.text = text;
  item.ref = fontRef(font_);
  item.align = itemAlign(align_);
  FlowBlock b;
  b.kind = FlowBlock::TextBox;
  b.page = page;
  b.text = text;
  b.font = font_;
  b.align = align_;
  b.rect = item.rect;
  addItem(pages_[size_t(page)], std::move(item));
  blocks_.push_back(b);
}

double pictureLength(const QString& spec, double natural) {
  QString s = spec.trimmed();
  bool ok = false;
  if (s.endsWith(QLatin1Char('%'))) {
    const double pct = s.chopped(1).trimmed().toDouble(&ok);
    return ok && pct > 0 ? natural * pct / 100.0 : 0;
  }
  const double v = s.toDouble(&ok);
  return ok && v > 0 ? v : 0;
}

void ReportDocument::drawPicture(const ReportPicture& picture, double left, double top, const QString& width,
                                 const QString& height) {
  double w = pictureLength(width, picture.naturalSize.width());
  double h = pictureLength(height, picture.naturalSize.height());
  if (w <= 0 || h <= 0) return;
  auto shared = std::make_shared<const ReportPicture>(picture);
  PageItem item;
  item.kind = PageItem::Picture;
  item.rect = QRectF(left, top, w, h);
  item.ref = std::uint32_t(pictures_.size());
  pictures_.push_back(shared);
  addItem(current(), std::move(item));
  FlowBlock b;
  b.kind = FlowBlock::Picture;
  b.page = currentPage();
  b.rect = item.rect;
  b.picture = shared;
  blocks_.push_back(b);
}

// ---- tables ----------------------------------------------------------------------------

void ReportDocument::startTable() {
  if (inTable_) endTable();
  table_ = ReportTable();
  inTable_ = true;
}

void ReportDocument::setTableRows(int rows) {
  if (!inTable_ || rows < 0 || rows > 100000) return;
  ReportTable t = table_;
  table_.rows = rows;
  table_.cells.assign(size_t(rows) * size_t(table_.cols), ReportCell());
  table_.rowHeights.resize(size_t(rows), 0);
  for (int r = 1; r <= std::min(rows, t.rows); ++r)
    for (int c = 1; c <= t.cols; ++c) table_.cell(r, c) = t.cell(r, c);
}

void ReportDocument::setTableCols(int cols) {
  if (!inTable_ || cols < 0 || cols > 1000) return;
  ReportTable t = table_;
  table_.cols = cols;
  table_.cells.assign(size_t(table_.rows) * size_t(cols), ReportCell());
  table_.colWidths.resize(size_t(cols), 0);
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= std::min(cols, t.cols); ++c) table_.cell(r, c) = t.cell(r, c);
}

void ReportDocument::setColWidth(int col, double twips) {
  if (inTable_ && col >= 1 && col <= table_.cols && twips >= 0) table_.colWidths[size_t(col - 1)] = twips;
}
void ReportDocument::setColWidths(double twips) {
  if (inTable_ && twips >= 0) std::fill(table_.colWidths.begin(), table_.colWidths.end(), twips);
}
void ReportDocument::setRowHeight(int row, double twips) {
  if (inTable_ && row >= 1 && row <= table_.rows && twips >= 0) table_.rowHeights[size_t(row - 1)] = twips;
}
void ReportDocument::setRowHeights(double twips) {
  if (inTable_ && twips >= 0) std::fill(table_.rowHeights.begin(), table_.rowHeights.end(), twips);
}
void ReportDocument::setCellText(int row, int col, const QString& text) {
  if (inTable_ && table_.valid(row, col)) table_.cell(row, col).text = text;
}
void ReportDocument::setCellAlign(int row, int col, int code) {
  if (inTable_ && table_.valid(row, col)) table_.cell(row, col).align = code;
}
void ReportDocument::setCellsAlign(int code) {
  if (!inTable_) return;
  table_.cellAlign = code;
  for (ReportCell& c : table_.cells) c.align = -1;
}
void ReportDocument::setCellBold(int row, int col, bool on) {
  if (inTable_ && table_.valid(row, col)) table_.cell(row, col).bold = on ? 1 : 0;
}
void ReportDocument::setCellFontSize(int row, int col, double points) {
  if (inTable_ && table_.valid(row, col) && points > 0) table_.cell(row, col).fontSize = points;
}
void ReportDocument::setCellColSpan(int row, int col, int span) {
  if (inTable_ && table_.valid(row, col) && span >= 1) table_.cell(row, col).colSpan = span;
}
void ReportDocument::setCellRowSpan(int row, int col, int span) {
  if (inTable_ && table_.valid(row, col) && span >= 1) table_.cell(row, col).rowSpan = span;
}

void ReportDocument::setTableHeaderRows(int rows) {
  if (inTable_ && rows >= 0) table_.headerRows = rows;
}
void ReportDocument::setTableKeepWithNext(double twips) {
  if (inTable_ && twips >= 0) table_.keepWithNext = twips;
}
void ReportDocument::setTableFitAbove(int firstRow, double bottom) {
  if (!inTable_ || firstRow < 1) return;
  table_.fitFromRow = firstRow;
  table_.fitBottom = bottom;
}

void ReportDocument::endTable() {
  if (!inTable_) return;
  inTable_ = false;
  ensurePage();
  table_.border = tableBorder_;
  table_.placement = align_;
  table_.font = font_;
  tables_.push_back(std::move(table_));
  table_ = ReportTable();
  FlowBlock b;
  b.kind = FlowBlock::Table;
  b.page = currentPage();
  b.table = int(tables_.size()) - 1;
  blocks_.push_back(b);
  layoutTable(int(tables_.size()) - 1);
  // The block starts where its first row landed.
  const ReportTable& t = tables_.back();
  if (!t.rowPage.empty()) blocks_.back().page = t.rowPage.front();
}

void ReportDocument::layoutTable(int index) {
  ReportTable& t = tables_[size_t(index)];
  if (t.rows <= 0 || t.cols <= 0) return;
  // Spans are clipped to the table; cells under a span are covered.
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.cols; ++c) {
      ReportCell& cell = t.cell(r, c);
      cell.rowSpan = std::min(cell.rowSpan, t.rows - r + 1);
      cell.colSpan = std::min(cell.colSpan, t.cols - c + 1);
    }
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.cols; ++c) {
      const ReportCell& cell = t.cell(r, c);
      if (cell.covered || (cell.rowSpan == 1 && cell.colSpan == 1)) continue;
      for (int rr = r; rr < r + cell.rowSpan; ++rr)
        for (int cc = c; cc < c + cell.colSpan; ++cc)
          if (rr != r || cc != c) t.cell(rr, cc).covered = true;
    }

  // Column widths: unset columns share what the set ones leave of the text area.
  std::vector<double> widths = t.colWidths;
  const double textW = textRight() - textLeft();
  double fixed = 0;
  int unset = 0;
  for (double w : widths) (w > 0 ? fixed += w : ++unset);
  if (unset > 0) {
    const double share = std::max(300.0, (textW - fixed) / unset);
    for (double& w : widths)
      if (w <= 0) w = share;
  }
  std::vector<double> colX(size_t(t.cols) + 1, 0);
  for (int c = 0; c < t.cols; ++c) colX[size_t(c + 1)] = colX[size_t(c)] + widths[size_t(c)];
  const double tableW = colX.back();
  double x0 = textLeft();
  if (t.placement == kAlignCentre) x0 = textLeft() + (textW - tableW) / 2;
  else if (t.placement == kAlignRight) x0 = textRight() - tableW;

  auto cellFont = [&t](const ReportCell& cell) { return tableCellFont(t, cell); };
  auto cellAlign = [&t](const ReportCell& cell) { return cell.align >= 0 ? cell.align : t.cellAlign; };
  auto cellWidth = [&](int c, const ReportCell& cell) {
    return colX[size_t(c - 1 + cell.colSpan)] - colX[size_t(c - 1)];
  };
  // Numbers drawn smaller than their cell's font to stay on one line (or wrapped at the
  // least size), by cell (row-major).
  std::unordered_map<size_t, ReportFont> numberFonts;
  auto need = [&](int r, int c, const ReportCell& cell) {
    // A text on one line, and a number kept on one line, need one line. A word wider than
    // the cell less its padding may reach halfway into the padding on the side (or both
    // sides) it grows to by its alignment, where it is painted; a wider one breaks, as a
    // number does that has no room on one line at the least size.
    const ReportFont font = cellFont(cell);
    const double width = cellWidth(c, cell);
    const double slack = (cellAlign(cell) == kAlignCentre ? 2 : 1) * kCellReach;
    const CellTextFont drawn = cellTextFont(font, cell.text, width, slack);
    if (drawn.font.size != font.size) numberFonts[size_t((r - 1) * t.cols + (c - 1))] = drawn.font;
    if (drawn.oneLine) return lineHeight(font) + 2 * kCellPadY;
    return measure(drawn.font, cell.text, width - 2 * kCellPadX, slack, true) + 2 * kCellPadY;
  };

  // Row heights: the given minimum, or the tallest single-row cell.
  std::vector<double> heights(size_t(t.rows), 0);
  std::vector<double> textHeights(size_t(t.rows), 0);  // what the row's texts need
  for (int r = 1; r <= t.rows; ++r) {
    double h = t.rowHeights[size_t(r - 1)];
    for (int c = 1; c <= t.cols; ++c) {
      const ReportCell& cell = t.cell(r, c);
      if (cell.covered || cell.rowSpan != 1) continue;
      if (cell.text.isEmpty() && h > 0) continue;
      textHeights[size_t(r - 1)] = std::max(textHeights[size_t(r - 1)], need(r, c, cell));
      h = std::max(h, textHeights[size_t(r - 1)]);
    }
    heights[size_t(r - 1)] = h;
  }
  // A cell spanning rows that needs more than they give grows its last row.
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.cols; ++c) {
      const ReportCell& cell = t.cell(r, c);
      if (cell.covered || cell.rowSpan == 1 || cell.text.isEmpty()) continue;
      double sum = 0;
      for (int rr = r; rr < r + cell.rowSpan; ++rr) sum += heights[size_t(rr - 1)];
      const double n = need(r, c, cell);
      if (n > sum) heights[size_t(r + cell.rowSpan - 2)] += n - sum;
    }

  // Groups of rows joined by row spans: the last row of the group starting at each row.
  auto groupEnd = [&t](int r) {
    int end = r;
    for (int rr = r; rr <= end; ++rr)
      for (int c = 1; c <= t.cols; ++c) {
        const ReportCell& cell = t.cell(rr, c);
        if (!cell.covered) end = std::max(end, rr + cell.rowSpan - 1);
      }
    return end;
  };
  auto rowsHeight = [&heights](int from, int to) {
    double h = 0;
    for (int r = from; r <= to; ++r) h += heights[size_t(r - 1)];
    return h;
  };
  // Rows told to end the table at a page y give up what it runs below it, when the table
  // starts at the current position.
  if (t.fitFromRow >= 1 && t.fitFromRow <= t.rows) {
    double total = 0, give = 0;
    for (int r = 1; r <= t.rows; ++r) total += heights[size_t(r - 1)];
    std::vector<double> floor(size_t(t.rows), 0);
    for (int r = t.fitFromRow; r <= t.rows; ++r) {
      const double h = heights[size_t(r - 1)];
      floor[size_t(r - 1)] = std::min(h, std::max(textHeights[size_t(r - 1)], h / 10));
      give += h - floor[size_t(r - 1)];
    }
    const double excess = y_ + total - t.fitBottom;
    if (excess > 0 && give > 0 && fits(rowsHeight(1, t.fitFromRow - 1))) {
      const double share = std::min(1.0, excess / give);
      for (int r = t.fitFromRow; r <= t.rows; ++r) {
        double& h = heights[size_t(r - 1)];
        h -= (h - floor[size_t(r - 1)]) * share;
      }
    }
  }

  // The heading takes in every row its spans cover; a table of heading alone repeats none.
  int head = std::clamp(t.headerRows, 0, t.rows);
  for (int r = 1; r <= head; ++r) head = std::max(head, groupEnd(r));
  if (head >= t.rows) head = 0;
  t.headerRows = head;
  const double headH = rowsHeight(1, head);

  // Place the rows: a group of rows joined by row spans stays on one page when it fits one,
  // and the heading stays with the first group under it.
  t.rowPage.assign(size_t(t.rows), 0);
  t.rowTop.assign(size_t(t.rows), 0);
  t.rowHeight = heights;
  t.headerRepeatPage.clear();
  t.headerRepeatTop.clear();
  const double pageRoom = printableHeight();
  double bodyTop = marginTop_;  // where rows start on the page being filled
  // A page break inside the table before row r, whose next `nextH` twips must follow the
  // heading when it is repeated.
  auto breakPage = [&](int r, double nextH) {
    addPage();
    bodyTop = y_;
    if (head > 0 && r > head && headH + nextH <= pageRoom + 0.5) {
      t.headerRepeatPage.push_back(currentPage());
      t.headerRepeatTop.push_back(y_);
      y_ += headH;
      bodyTop = y_;
    }
  };
  auto placeRow = [&](int r) {
    const double h = heights[size_t(r - 1)];
    if (!fits(h) && y_ > bodyTop + 0.5) breakPage(r, h);
    t.rowPage[size_t(r - 1)] = currentPage();
    t.rowTop[size_t(r - 1)] = y_;
    y_ += h;
  };
  auto placeFrom = [&](int r) {
    while (r <= t.rows) {
      int end = groupEnd(r);
      if (r == 1 && head > 0) end = std::max(end, groupEnd(head + 1));
      const double groupH = rowsHeight(r, end);
      if (groupH <= pageRoom && !fits(groupH) && y_ > bodyTop + 0.5) breakPage(r, groupH);
      for (int rr = r; rr <= end; ++rr) placeRow(rr);
      r = end + 1;
    }
  };
  placeFrom(1);

  // Content that must follow the table and does not fit below it takes the table's last
  // rows along to a new page: at least two rows in whole groups, and the whole table
  // rather than its heading alone. Nothing moves when those rows already head their page.
  if (t.keepWithNext > 0 && y_ + t.keepWithNext > bottomLimit() - 0.5) {
    constexpr int kKeptRows = 2;
    std::vector<int> groupStarts;
    for (int r = 1; r <= t.rows; r = groupEnd(r) + 1) groupStarts.push_back(r);
    size_t g = groupStarts.size() - 1;
    while (g > 0 && t.rows - groupStarts[g] + 1 < kKeptRows) --g;
    int from = groupStarts[g];
    if (from - 1 <= head) from = 1;
    const int page = t.rowPage[size_t(from - 1)];
    double pageBodyTop = marginTop_;
    for (size_t k = 0; k < t.headerRepeatPage.size(); ++k)
      if (t.headerRepeatPage[k] == page) pageBodyTop = t.headerRepeatTop[k] + headH;
    if (t.rowTop[size_t(from - 1)] > pageBodyTop + 0.5) {
      // The pages after row `from`'s page hold nothing yet but places of later rows.
      pages_.resize(size_t(page) + 1);
      while (!t.headerRepeatPage.empty() && t.headerRepeatPage.back() > page) {
        t.headerRepeatPage.pop_back();
        t.headerRepeatTop.pop_back();
      }
      breakPage(from, rowsHeight(from, groupEnd(from)));
      placeFrom(from);
    }
  }

  // Cells become page items; a cell whose rows went on several pages shows on its first.
  // Each page's list is sized once for its cells, so a long table grows no list twice.
  size_t headCells = 0;
  for (int rr = 1; rr <= head; ++rr)
    for (int c = 1; c <= t.cols; ++c)
      if (!t.cell(rr, c).covered) ++headCells;
  {
    std::vector<size_t> cellsOnPage(pages_.size(), 0);
    for (int rr = 1; rr <= t.rows; ++rr)
      for (int c = 1; c <= t.cols; ++c)
        if (!t.cell(rr, c).covered) ++cellsOnPage[size_t(t.rowPage[size_t(rr - 1)])];
    for (int pg : t.headerRepeatPage) cellsOnPage[size_t(pg)] += headCells;
    for (size_t pg = 0; pg < pages_.size(); ++pg)
      if (cellsOnPage[pg] > 0) pages_[pg].items.reserve(pages_[pg].items.size() + cellsOnPage[pg] + kItemSlack);
  }
  const double line = t.border == kTableNone ? 0 : kCellLine;
  auto addCell = [&](int page, int rr, int c, double top, double h) {
    const ReportCell& cell = t.cell(rr, c);
    PageItem item;
    item.kind = PageItem::Cell;
    item.rect = QRectF(x0 + colX[size_t(c - 1)], top, cellWidth(c, cell), h);
    item.text = cell.text;
    if (const auto number = numberFonts.find(size_t((rr - 1) * t.cols + (c - 1))); number != numberFonts.end())
      item.ref = fontRef(number->second);
    else
      item.ref = fontRef(cellFont(cell));
    item.align = itemAlign(cellAlign(cell));
    item.table = index;
    item.row = rr;
    item.col = c;
    item.rowSpan = cell.rowSpan;
    item.colSpan = cell.colSpan;
    item.lineWidth = float(line);
    addItem(pages_[size_t(page)], std::move(item));
  };
  for (int rr = 1; rr <= t.rows; ++rr)
    for (int c = 1; c <= t.cols; ++c) {
      const ReportCell& cell = t.cell(rr, c);
      if (cell.covered) continue;
      const int page = t.rowPage[size_t(rr - 1)];
      double h = 0;
      for (int k = rr; k < rr + cell.rowSpan && t.rowPage[size_t(k - 1)] == page; ++k) h += heights[size_t(k - 1)];
      addCell(page, rr, c, t.rowTop[size_t(rr - 1)], h);
    }
  // The heading again at the top of each page it is repeated on.
  for (size_t k = 0; k < t.headerRepeatPage.size(); ++k)
    for (int rr = 1; rr <= head; ++rr)
      for (int c = 1; c <= t.cols; ++c)
        if (!t.cell(rr, c).covered)
          addCell(t.headerRepeatPage[k], rr, c, t.headerRepeatTop[k] + rowsHeight(1, rr - 1),
                  rowsHeight(rr, rr + t.cell(rr, c).rowSpan - 1));
}

// ---- model queries -----------------------------------------------------------------------

QStringList ReportDocument::pageTexts(int i) const {
  QStringList out;
  if (i < 0 || i >= pageCount()) return out;
  for (const PageItem& item : pages_[size_t(i)].items)
    if (!item.text.isEmpty()) out.append(item.text);
  return out;
}

const PageItem* ReportDocument::findText(const QString& text, int* page) const {
  for (int p = 0; p < pageCount(); ++p)
    for (const PageItem& item : pages_[size_t(p)].items)
      if (item.text == text) {
        if (page) *page = p;
        return &item;
      }
  return nullptr;
}

std::uint32_t ReportDocument::fontRef(const ReportFont& font) {
  if (lastFont_ < fonts_.size() && sameFont(fonts_[lastFont_], font)) return lastFont_;
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (sameFont(fonts_[i], font)) return lastFont_ = std::uint32_t(i);
  fonts_.push_back(font);
  return lastFont_ = std::uint32_t(fonts_.size() - 1);
}

const ReportFont& ReportDocument::itemFont(const PageItem& item) const {
  static const ReportFont none;
  return item.kind != PageItem::Picture && item.ref < fonts_.size() ? fonts_[item.ref] : none;
}

const ReportPicture* ReportDocument::itemPicture(const PageItem& item) const {
  return item.kind == PageItem::Picture && item.ref < pictures_.size() ? pictures_[item.ref].get() : nullptr;
}

void ReportDocument::setExportRtfHeaderFooter(const QString& rtf) { rtfHeaderFooter_.append(rtf); }

// ---- rendering ---------------------------------------------------------------------------

namespace {

// What a page's painting last gave the painter: the font (a QFont made once per change of
// font, so its glyphs are found once) and the pen's width (the pen is always black; texts
// are filled in the pen's colour whatever its width). A page of cells then tells a PDF its
// font and line width when they change, not twice for every cell.
class PagePainter {
 public:
  explicit PagePainter(QPainter& p) : p_(p) {}
  // `breakWords`: laid out with words broken after a hyphen or slash, else between
  // characters (wrapOption, breakableText), else with kWrapFlags.
  void text(const QRectF& r, const QString& text, const ReportFont& f, int align, int vflag, bool breakWords = false) {
    if (text.isEmpty()) return;
    font(f);
    if (!breakWords) {
      p_.drawText(r, qtAlign(align) | vflag | kWrapFlags, text);
      return;
    }
    p_.drawText(r, breakableText(text), wrapOption(qtAlign(align) | vflag, p_.layoutDirection()));
  }
  // A cell's text, broken between its pieces as it was measured (cellHeight): `painted`, the
  // text with its tighter breaks decided then, where it has one.
  void cellText(const QRectF& r, const QString& text, const ReportFont& f, int align, const QString* painted) {
    if (text.isEmpty()) return;
    font(f);
    p_.drawText(r, painted ? *painted : breakableText(text),
                wrapOption(qtAlign(align) | Qt::AlignVCenter, p_.layoutDirection()));
  }
  // A text on one line from the rectangle's left, clipped to it.
  void line(const QRectF& r, const QString& text, const ReportFont& f, int vflag) {
    font(f);
    p_.drawText(r, Qt::AlignLeft | vflag | Qt::TextSingleLine, text);
  }
  void penWidth(double w) {
    if (w == width_) return;
    p_.setPen(QPen(Qt::black, w));
    width_ = w;
  }
 private:
  void font(const ReportFont& f) {
    if (hasFont_ && sameFont(f, font_)) return;
    p_.setFont(qfontOf(f));
    font_ = f;
    hasFont_ = true;
  }
  QPainter& p_;
  ReportFont font_;
  bool hasFont_ = false;
  double width_ = -1;
};

}  // namespace

void ReportDocument::paintPage(QPainter& p, int pageIndex) const { paintPage(p, pageIndex, lineHeight(headerFont_)); }

void ReportDocument::paintPage(QPainter& p, int pageIndex, double lh) const {
  if (pageIndex < 0 || pageIndex >= pageCount()) return;
  p.save();
  PagePainter pp(p);
  // A cell's text in the cell less its padding; one laid out reaching into the padding in
  // the room it reaches into, on the side (or sides) its alignment grows it to. A number
  // kept on one line stands where its alignment puts it, moved in from the cell's lines as
  // far as it needs, never nearer them than kNumberGap.
  auto paintCellText = [&](PagePainter& painter, const PageItem& item) {
    QRectF r = item.rect.adjusted(kCellPadX, kCellPadY, -kCellPadX, -kCellPadY);
    // A cell narrower than its padding: its text is laid out a twip wide (as it was
    // measured), about the cell's middle.
    if (r.width() < 1) r = QRectF(item.rect.center().x() - 0.5, r.top(), 1, r.height());
    const ReportFont& font = itemFont(item);
    double width = 0;
    const QString* painted = nullptr;
    const double slack = (item.align == kAlignCentre ? 2 : 1) * kCellReach;  // as measured
    const TextFit fit = fitOf(font, item.text, r.width(), slack, &width, &painted);
    if (fit == TextFit::Number) {
      const double left = item.rect.left() + kNumberGap, right = item.rect.right() - kNumberGap;
      double x = item.align == kAlignCentre ? r.center().x() - width / 2
                 : item.align == kAlignRight ? r.right() - width
                                             : r.left();
      x = std::max(left, std::min(x, right - width));
      painter.line(QRectF(x, r.top(), right - x, r.height()), item.text, font, Qt::AlignVCenter);
      return;
    }
    if (fit == TextFit::Reaches || fit == TextFit::Broken) {
      if (item.align == kAlignCentre) r.adjust(-kCellReach, 0, kCellReach, 0);
      else if (item.align == kAlignRight) r.adjust(-kCellReach, 0, 0, 0);
      else r.adjust(0, 0, kCellReach, 0);
    }
    painter.cellText(r, item.text, font, item.align, fit == TextFit::Broken ? painted : nullptr);
  };
  pp.penWidth(kCellLine);
  p.setBrush(Qt::NoBrush);
  for (const PageItem& item : pages_[size_t(pageIndex)].items) {
    switch (item.kind) {
      case PageItem::Paragraph:
      case PageItem::TextBox:
        pp.text(item.rect, item.text, itemFont(item), item.align, Qt::AlignTop,
                fitOf(itemFont(item), item.text, item.rect.width(), 0) == TextFit::Broken);
        break;
      case PageItem::Cell:
        if (item.lineWidth > 0) {
          pp.penWidth(item.lineWidth);
          p.drawRect(item.rect);
        }
        paintCellText(pp, item);
        break;
      case PageItem::Picture:
        if (const ReportPicture* picture = itemPicture(item); picture && picture->paint) {
          p.save();
          picture->paint(p, item.rect);
          p.restore();  // back to the pen and font this painter last gave
        }
        break;
      case PageItem::Line:
        pp.penWidth(item.lineWidth > 0 ? item.lineWidth : kCellLine);
        p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        break;
    }
  }
  // Header, footer and their rules.
  const double left = textLeft(), width = textRight() - textLeft();
  const int number = pageIndex + 1;
  if (!header_.isEmpty()) {
    const QStringList parts = splitHeaderFooter(header_, number);
    const QRectF r = headerLine(left, width, marginTop_, lh);
    pp.text(r, parts[0], headerFont_, kAlignLeft, Qt::AlignBottom);
    pp.text(r, parts[1], headerFont_, kAlignCentre, Qt::AlignBottom);
    pp.text(r, parts[2], headerFont_, kAlignRight, Qt::AlignBottom);
  }
  if (!footer_.isEmpty()) {
    const QStringList parts = splitHeaderFooter(footer_, number);
    const QRectF r = footerLine(left, width, pageHeight_ - marginBottom_, lh);
    pp.text(r, parts[0], headerFont_, kAlignLeft, Qt::AlignTop);
    pp.text(r, parts[1], headerFont_, kAlignCentre, Qt::AlignTop);
    pp.text(r, parts[2], headerFont_, kAlignRight, Qt::AlignTop);
  }
  pp.penWidth(20);
  if (pageBorder_ == kBorderHeader || pageBorder_ == kBorderBoth) {
    const double y = marginTop_ - kRuleGap;
    p.drawLine(QPointF(left, y), QPointF(left + width, y));
  }
  if (pageBorder_ == kBorderFooter || pageBorder_ == kBorderBoth) {
    const double y = pageHeight_ - marginBottom_ + kRuleGap;
    p.drawLine(QPointF(left, y), QPointF(left + width, y));
  }
  p.restore();
}

bool ReportDocument::print(QPagedPaintDevice& device, int first, int last) const {
  return print(device, first, last, lineHeight(headerFont_));
}

bool ReportDocument::print(QPagedPaintDevice& device, int first, int last, double headerLineHeight) const {
  if (last < 0 || last >= pageCount()) last = pageCount() - 1;
  first = std::max(first, 0);
  QPainter p;
  if (!p.begin(&device)) return false;
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int i = first; i <= last; ++i) {
    if (i > first) device.newPage();
    // The page's twips onto the device's page, one scale for both axes.
    const QRect full = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double scale = std::min(double(full.width()) / pageWidth_, double(full.height()) / pageHeight_);
    p.resetTransform();
    p.translate(-paint.left(), -paint.top());
    p.scale(scale, scale);
    paintPage(p, i, headerLineHeight);
  }
  return p.end();
}

// Pages first..last as a PDF document into `out`.
bool ReportDocument::drawPdf(QIODevice& out, int first, int last, double headerLineHeight) const {
  QPdfWriter writer(&out);
  writer.setResolution(1440);
  writer.setPageSize(QPageSize(QSizeF(pageWidth_ / 20.0, pageHeight_ / 20.0), QPageSize::Point));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setCreator(QStringLiteral("vkt"));
  if (pageCount() == 0) {
    QPainter p;
    return p.begin(&writer) && p.end();
  }
  return print(writer, first, last, headerLineHeight);
}

namespace {

// A long document is drawn in pieces of consecutive pages on threads side by side and the
// pieces joined; how many depends only on the pages, so the same document always gives
// the same bytes. A piece carries its own copy of the fonts' glyphs, so pieces stay long.
constexpr int kPagesPerPiece = 24;
constexpr int kMostPieces = 8;

// Pieces of about equal work: a picture costs as much as a page of table cells several
// times over.
std::vector<std::pair<int, int>> pdfPieces(const std::vector<ReportPage>& pages, int first, int last) {
  const int count = last - first + 1;
  const int pieces = std::clamp(count / kPagesPerPiece, 1, kMostPieces);
  std::vector<double> work;
  double total = 0;
  for (int i = first; i <= last; ++i) {
    double w = 1;
    for (const PageItem& item : pages[size_t(i)].items) w += item.kind == PageItem::Picture ? 2000 : 1;
    work.push_back(w);
    total += w;
  }
  std::vector<std::pair<int, int>> out;
  double done = 0;
  int start = first;
  for (int i = first; i <= last; ++i) {
    done += work[size_t(i - first)];
    const int piecesLeft = pieces - int(out.size());
    const bool lastPiece = piecesLeft == 1;
    if (!lastPiece && (done >= total * double(out.size() + 1) / pieces || last - i < piecesLeft)) {
      out.emplace_back(start, i);
      start = i + 1;
    }
  }
  if (start <= last) out.emplace_back(start, last);
  return out;
}

}  // namespace

bool ReportDocument::writePdf(const QString& path, QString* error, int first, int last) const {
  // Drawn in memory, then written complete into a temporary file beside the target, which
  // replaces the old file only when every byte reached the disk: a full disk or a kill
  // leaves the old one as it was.
  if (last < 0 || last >= pageCount()) last = pageCount() - 1;
  first = std::max(first, 0);
  const double headerLine = lineHeight(headerFont_);
  QByteArray pdf;
  bool painted = false;
  const std::vector<std::pair<int, int>> pieces =
      pageCount() == 0 || first > last ? std::vector<std::pair<int, int>>{{first, last}}
                                       : pdfPieces(pages_, first, last);
  if (pieces.size() > 1) {
    std::vector<QByteArray> drawn(pieces.size());
    std::vector<std::future<bool>> running;
    auto draw = [&](size_t k) {
      QBuffer buffer(&drawn[k]);
      buffer.open(QIODevice::WriteOnly);
      return drawPdf(buffer, pieces[k].first, pieces[k].second, headerLine);
    };
    for (size_t k = 1; k < pieces.size(); ++k) running.push_back(runAside([&draw, k] { return draw(k); }));
    painted = draw(0);
    for (auto& r : running) painted = r.get() && painted;
    if (painted) pdf = joinPdfPieces(drawn);
  }
  if (pieces.size() == 1 || (painted && pdf.isEmpty())) {  // one piece, or pieces that did not join
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    painted = drawPdf(buffer, first, last, headerLine);
  }
  if (!painted) {
    if (error) *error = QStringLiteral("the PDF could not be drawn");
    return false;
  }
  return writeWholeFile(path, pdf, FileAccess::Default, error);
}

}  // namespace vkt
