#pragma once
// The preview window frmPrint as the program's logic sees it: its two documents (vp, the
// report shown; vptemp, the Word copy's), the base margins, the page counter, and its
// toolbar's state and commands. The window (print/ui/previewwindow.h) only shows it.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "documents/drawsurface.h"
#include "documents/reportdocument.h"
#include "report/tables/pageframe.h"
#include "workspace/workspace.h"

namespace vkt {

// The tools of the preview toolbar, band "abPrint", left to right.
enum class PreviewToolKind { Button, ZoomMenu, PageBox, PageCountLabel, Separator };
struct PreviewTool {
  QString name;     // what the commands compare
  QString caption;  // the text shown
  QString hint;     // the tool's description
  PreviewToolKind kind = PreviewToolKind::Button;
};
const std::vector<PreviewTool>& previewToolbarTools();
// The zoom menu of "放大镜" (band "带区3"): name and caption; a separator has no name.
const std::vector<PreviewTool>& previewZoomMenuTools();

// How the view chooses the zoom: a fixed percentage, or fitted to the window.
enum class ZoomMode { Percent = 0, Thumbnails = 1, TwoPages = 2, WholePage = 3, PageWidth = 4 };

inline constexpr double kMinZoom = 25;
inline constexpr double kMaxZoom = 150;

class PreviewForm {
 public:
  explicit PreviewForm(Workspace& ws) : ws_(ws) {}

  // Loading: takes the base margins from vp, composes the report, fills the page box and
  // the page-count label. `surface` is the drawing surface the curves are drawn on.
  void Form_Load(DrawSurface& surface);
  // Unloading: the page counter goes back to 0.
  void Form_Unload() { pageIndex = 0; }

  ReportDocument vp;      // the report shown
  ReportDocument vptemp;  // the Word copy's document, never shown
  BaseMargins base;       // vpTop, vpBottom, vpLeft, vpRight
  int pageIndex = 0;      // the next numbered page
  int partCount = 0;      // table parts of the last Word copy

  // Toolbar state.
  QStringList pageBoxEntries;  // "1" .. page count
  int pageBoxIndex = -1;       // selected entry; -1 none
  QString pageCountCaption;    // "页 共12页"
  QString zoomToolCaption = QStringLiteral("整页");
  QString zoomToolText;
  bool zoomToolShowsText = false;  // the text was set after the caption
  // The view's zoom in percent, the step of 放大 / 缩小, and the zoom mode.
  double zoom = 100;
  int zoomStep = 25;
  ZoomMode zoomMode = ZoomMode::WholePage;

  // What the zoom tool shows: its caption, or its text when that was set last.
  QString zoomToolLabel() const { return zoomToolShowsText ? zoomToolText : zoomToolCaption; }

  int pageCount() const { return vp.pageCount(); }
  int pageShown() const { return vp.shownPage(); }
  // Shows a page: kept within 1 .. page count; the page box follows.
  void setPageShown(int page);
  // The view reports the zoom that a zoom mode gave.
  void setFittedZoom(double percent) { zoom = percent; }

  // The toolbar's click on a tool, by its name.
  void toolClick(const QString& name);
  // The page box's text changed (a chosen entry or a typed number).
  void pageBoxChange(const QString& text);

  // Commands that reach beyond the window; the caller sets them.
  std::function<void()> print;     // 打印
  std::function<void()> wordCopy;  // 导出Word
  std::function<void()> close;     // 退出
  // Called after the page shown, the zoom or the tool captions changed.
  std::function<void()> changed;

 private:
  void setZoom(double percent);
  void setZoomToolText(const QString& text);
  void notify() {
    if (changed) changed();
  }
  Workspace& ws_;
};

}  // namespace vkt
