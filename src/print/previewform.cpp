/*
 * Holds the preview window's state and commands apart from any widget. Two static tables describe
 * the toolbar and its zoom menu, and Form_Load composes the report into vp with buildPreview,
 * lists page numbers from 1 to the page count and shows page 1. toolClick dispatches on a tool's
 * name: fitting modes, fixed or stepped zoom percentages, page moves through setPageShown (which
 * clamps the page and keeps the page box in step), and the print, Word-copy and close callbacks.
 * Each change that alters what is shown ends in notify, which calls changed when it is set.
 */
#include "print/previewform.h"

#include <algorithm>

#include "platform/vbconv.h"
#include "print/reportcomposer.h"

namespace vkt {

const std::vector<PreviewTool>& previewToolbarTools() {
  using K = PreviewToolKind;
  // Built on the first call; the returned reference stays valid for the rest of the program.
  static const std::vector<PreviewTool> tools = {
      {QStringLiteral("打印"), QStringLiteral("打印"), QStringLiteral("打印"), K::Button},
      {QStringLiteral("导出Word"), QStringLiteral("导出Word"), QStringLiteral("导出Word"), K::Button},
      {{}, {}, {}, K::Separator},
      {QStringLiteral("首页"), QStringLiteral("首页"), QStringLiteral("第一页"), K::Button},
      {QStringLiteral("上一页"), QStringLiteral("上一页"), QStringLiteral("上一页"), K::Button},
      {QStringLiteral("下一页"), QStringLiteral("下一页"), QStringLiteral("下一页"), K::Button},
      {QStringLiteral("最后一页"), QStringLiteral("最后一页"), QStringLiteral("最后一页"), K::Button},
      {{}, {}, {}, K::Separator},
      {QStringLiteral("放大镜"), QStringLiteral("整页"), {}, K::ZoomMenu},
      {QStringLiteral("放大"), QStringLiteral("放大"), QStringLiteral("放大"), K::Button},
      {QStringLiteral("缩小"), QStringLiteral("缩小"), QStringLiteral("缩小"), K::Button},
      {{}, {}, {}, K::Separator},
      {QStringLiteral("页数"), QStringLiteral("第"), QStringLiteral("页数"), K::PageBox},
      {QStringLiteral("共多少页"), {}, {}, K::PageCountLabel},
      {{}, {}, {}, K::Separator},
      {QStringLiteral("退出"), QStringLiteral("退出"), QStringLiteral("退出"), K::Button},
  };
  return tools;
}

const std::vector<PreviewTool>& previewZoomMenuTools() {
  using K = PreviewToolKind;
  static const std::vector<PreviewTool> tools = {
      {QStringLiteral("整页"), QStringLiteral("整页"), {}, K::Button},
      {QStringLiteral("页宽"), QStringLiteral("页宽"), {}, K::Button},
      {QStringLiteral("两页"), QStringLiteral("两页"), {}, K::Button},
      {QStringLiteral("最小"), QStringLiteral("最小"), {}, K::Button},
      {{}, {}, {}, K::Separator},
      {QStringLiteral("150"), QStringLiteral("150%"), {}, K::Button},
      {QStringLiteral("100"), QStringLiteral("100%"), {}, K::Button},
      {QStringLiteral("75"), QStringLiteral("75%"), {}, K::Button},
      {QStringLiteral("50"), QStringLiteral("50%"), {}, K::Button},
      {QStringLiteral("25"), QStringLiteral("25%"), {}, K::Button},
  };
  return tools;
}

void PreviewForm::Form_Load(DrawSurface& surface) {
  // The base margins are taken before composing, since buildPreview receives them.
  base = marginsOf(vp);
  buildPreview(ws_, vp, base, pageIndex, surface);
  pageBoxEntries.clear();
  for (int i = 1; i <= vp.pageCount(); ++i) pageBoxEntries << QString::number(i);
  // An empty report leaves no entry selected and, below, page 0 shown.
  pageBoxIndex = pageBoxEntries.isEmpty() ? -1 : 0;
  vp.setShownPage(vp.pageCount() > 0 ? 1 : 0);
  // With 12 pages this reads "页 共12页", following the page box's "第" caption.
  pageCountCaption = QStringLiteral("页 共") + QString::number(vp.pageCount()) + QStringLiteral("页");
  zoomToolCaption = QStringLiteral("整页");
  zoomToolShowsText = false;
  zoomMode = ZoomMode::WholePage;
}

void PreviewForm::setPageShown(int page) {
  const int count = vp.pageCount();
  // With 12 pages, 0 becomes 1 and 13 becomes 12; with no pages, the shown page is 0 and the box
  // index is -1.
  vp.setShownPage(count > 0 ? std::clamp(page, 1, count) : 0);
  pageBoxIndex = vp.shownPage() - 1;
  notify();
}

void PreviewForm::setZoom(double percent) {
  zoom = percent;
  zoomMode = ZoomMode::Percent;
}

void PreviewForm::setZoomToolText(const QString& text) {
  zoomToolText = text;
  zoomToolShowsText = true;
}

void PreviewForm::toolClick(const QString& name) {
  // Fitting modes leave zoom as it was; the view reports the fitted value through setFittedZoom.
  static const std::pair<const char16_t*, ZoomMode> modes[] = {
      {u"整页", ZoomMode::WholePage}, {u"页宽", ZoomMode::PageWidth}, {u"两页", ZoomMode::TwoPages},
      {u"最小", ZoomMode::Thumbnails}};
  for (const auto& [mode, code] : modes)
    if (name == QString::fromUtf16(mode)) {
      zoomMode = code;
      zoomToolCaption = name;
      zoomToolShowsText = false;
      notify();
      return;
    }
  if (name == QLatin1String("150") || name == QLatin1String("100") || name == QLatin1String("75")) {
    setZoom(name.toDouble());
    zoomToolCaption = name + QLatin1Char('%');
    zoomToolShowsText = false;
    notify();
  } else if (name == QLatin1String("50") || name == QLatin1String("25")) {
    setZoom(name.toDouble());
    setZoomToolText(name + QLatin1Char('%'));
    notify();
  } else if (name == QStringLiteral("放大")) {
    double z = zoom;
    // Steps up, then caps: at 140 with a step of 25 the zoom becomes 150.
    if (z < kMaxZoom) z += zoomStep;
    if (z > kMaxZoom) z = kMaxZoom;
    setZoom(z);
    setZoomToolText(numberText(z) + QLatin1Char('%'));
    notify();
  } else if (name == QStringLiteral("缩小")) {
    double z = zoom;
    // Steps down, then floors: 40 becomes 25, and 25 stays 25.
    if (z > kMinZoom) z -= zoomStep;
    if (z < kMinZoom) z = kMinZoom;
    setZoom(z);
    setZoomToolText(numberText(z) + QLatin1Char('%'));
    notify();
  } else if (name == QStringLiteral("首页")) {
    setPageShown(1);
  } else if (name == QStringLiteral("上一页")) {
    setPageShown(pageShown() - 1);
  } else if (name == QStringLiteral("下一页")) {
    setPageShown(pageShown() + 1);
  } else if (name == QStringLiteral("最后一页")) {
    setPageShown(vp.pageCount());
  } else if (name == QStringLiteral("打印")) {
    // A command the caller left unset does nothing.
    if (print) print();
  } else if (name == QStringLiteral("导出Word")) {
    if (wordCopy) wordCopy();
  } else if (name == QStringLiteral("退出")) {
    if (close) close();
  }
}

void PreviewForm::pageBoxChange(const QString& text) {
  // A text that is not a page number leaves the page as it is.
  if (const auto page = toInt16(text.trimmed())) setPageShown(*page);
}

}  // namespace vkt
