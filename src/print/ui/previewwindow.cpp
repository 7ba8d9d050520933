/*
 * Hosts the preview form shared with PrintForms, loading one if none is loaded, and builds the
 * toolbar and zoom menu from previewToolbarTools and previewZoomMenuTools. Every tool click goes
 * to the form by tool name through clickTool. The form answers through its changed, close, print
 * and wordCopy callbacks, which the constructor sets and the destructor clears. showForm copies
 * the form's page list, page count, zoom and page into the widgets, with updating_ raised.
 */
#include "print/ui/previewwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "print/printforms.h"
#include "print/printing.h"
#include "print/ui/reportpageview.h"

namespace vkt {

namespace {

// A name that matches none of the entries gets a null icon.
QIcon toolIcon(QStyle* style, const QString& name) {
  static const std::pair<const char16_t*, QStyle::StandardPixmap> icons[] = {
      {u"打印", QStyle::SP_DialogSaveButton},    {u"导出Word", QStyle::SP_FileDialogDetailedView},
      {u"首页", QStyle::SP_MediaSkipBackward},    {u"上一页", QStyle::SP_ArrowLeft},
      {u"下一页", QStyle::SP_ArrowRight},         {u"最后一页", QStyle::SP_MediaSkipForward},
      {u"放大镜", QStyle::SP_FileDialogContentsView}, {u"放大", QStyle::SP_ArrowUp},
      {u"缩小", QStyle::SP_ArrowDown},            {u"退出", QStyle::SP_DialogCloseButton}};
  for (const auto& [n, icon] : icons)
    if (name == QString::fromUtf16(n)) return style->standardIcon(icon);
  return {};
}

}  // namespace

PreviewWindow::PreviewWindow(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  PrintForms& forms = printForms(f);
  // The window keeps its own reference to the form, so the form lives at least as long as the
  // window.
  form_ = forms.previewShared();
  if (!form_) {
    forms.loadPreview();
    form_ = forms.previewShared();
  }
  setWindowTitle(QStringLiteral("打印预览"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolbar_ = new QToolBar(QStringLiteral("abPrint"), this);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  layout->addWidget(toolbar_);
  view_ = new ReportPageView(this);
  layout->addWidget(view_, 1);

  for (const PreviewTool& t : previewToolbarTools()) {
    switch (t.kind) {
      case PreviewToolKind::Separator: toolbar_->addSeparator(); break;
      case PreviewToolKind::Button:
      case PreviewToolKind::ZoomMenu: {
        auto* b = new QToolButton(toolbar_);
        // The object name is the tool's name; tool() looks it up with findChild, and clickTool
        // passes it to the form.
        b->setObjectName(t.name);
        b->setText(t.caption);
        b->setToolTip(t.hint.isEmpty() ? t.caption : t.hint);
        b->setIcon(toolIcon(style(), t.name));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        if (t.kind == PreviewToolKind::ZoomMenu) {
          auto* menu = new QMenu(b);
          menu->setObjectName(QStringLiteral("带区3"));
          for (const PreviewTool& z : previewZoomMenuTools()) {
            if (z.kind == PreviewToolKind::Separator) {
              menu->addSeparator();
              continue;
            }
            QAction* a = menu->addAction(z.caption);
            a->setObjectName(z.name);
            const QString name = z.name;
            connect(a, &QAction::triggered, this, [this, name] { clickTool(name); });
          }
          b->setMenu(menu);
          // InstantPopup opens the menu on a press, so the zoom button itself is never connected
          // to clickTool; only its menu entries are.
          b->setPopupMode(QToolButton::InstantPopup);
          zoomTool_ = b;
        } else {
          const QString name = t.name;
          connect(b, &QToolButton::clicked, this, [this, name] { clickTool(name); });
        }
        toolbar_->addWidget(b);
        break;
      }
      case PreviewToolKind::PageBox: {
        toolbar_->addWidget(new QLabel(t.caption + QLatin1Char(' '), toolbar_));
        pageBox_ = new QComboBox(toolbar_);
        pageBox_->setObjectName(t.name);
        pageBox_->setToolTip(t.hint);
        // Because the box is editable, a typed page arrives through textActivated as text, just
        // like a chosen entry.
        pageBox_->setEditable(true);
        pageBox_->setMinimumContentsLength(4);
        toolbar_->addWidget(pageBox_);
        connect(pageBox_, &QComboBox::textActivated, this, [this](const QString& text) {
          if (!updating_) form_->pageBoxChange(text);
        });
        break;
      }
      case PreviewToolKind::PageCountLabel:
        pageCountLabel_ = new QLabel(toolbar_);
        pageCountLabel_->setObjectName(t.name);
        pageCountLabel_->setContentsMargins(4, 0, 4, 0);
        toolbar_->addWidget(pageCountLabel_);
        break;
    }
  }

  view_->setDocument(&form_->vp);
  connect(view_, &ReportPageView::pageChanged, this, [this](int page) { form_->setPageShown(page); });

  // The form's commands that reach beyond the window.
  form_->changed = [this] { showForm(); };
  form_->close = [this] { closeLater(); };
  // PrintDaYin unloads both print forms once it has printed.
  form_->print = [this] { PrintDaYin(f_); };
  form_->wordCopy = [this] {
    // The Word copy runs only when PrintForms has a handler set; otherwise the tool does nothing.
    if (auto& copy = printForms(f_).wordCopy) copy();
  };

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    // The window takes 4/5 of the available width and 9/10 of the height, so 1920 x 1040 gives
    // 1536 x 936.
    resize(avail.width() * 4 / 5, avail.height() * 9 / 10);
  }
  showForm();
}

PreviewWindow::~PreviewWindow() {
  // Other owners can keep the form alive, so its callbacks are cleared before they could reach a
  // window that no longer exists.
  form_->changed = nullptr;
  form_->close = nullptr;
  form_->print = nullptr;
  form_->wordCopy = nullptr;
  // closeEvent makes the same call, so a window that was closed first hands PrintForms the same
  // form again here.
  printForms(f_).previewWindowClosed(form_.get());
}

// Only toolbar buttons are found here; zoom menu entries are QActions and can be clicked only by
// name through clickTool.
QToolButton* PreviewWindow::tool(const QString& name) const { return toolbar_->findChild<QToolButton*>(name); }

void PreviewWindow::clickTool(const QString& name) {
  // 放大 and 缩小 start from the zoom the view shows.
  if (form_->zoomMode != ZoomMode::Percent) form_->setFittedZoom(view_->effectiveZoom());
  form_->toolClick(name);
}

void PreviewWindow::showForm() {
  // zoomTool_, pageBox_ and pageCountLabel_ are used without checks, so the tool list must contain
  // a ZoomMenu, a PageBox and a PageCountLabel entry.
  updating_ = true;
  if (pageBox_->count() != form_->pageBoxEntries.size()) {
    pageBox_->clear();
    pageBox_->addItems(form_->pageBoxEntries);
  }
  pageBox_->setCurrentIndex(form_->pageBoxIndex);
  pageCountLabel_->setText(form_->pageCountCaption);
  zoomTool_->setText(form_->zoomToolLabel());
  view_->setZoom(form_->zoomMode, form_->zoom);
  // After the view has applied a fitted mode, its actual zoom is written back so the form's
  // percentage matches the screen.
  if (form_->zoomMode != ZoomMode::Percent) form_->setFittedZoom(view_->effectiveZoom());
  view_->setPage(form_->pageShown());
  updating_ = false;
}

// Because this is the timer's context, the call is dropped if the window is destroyed first.
void PreviewWindow::closeLater() {
  // Closed from a toolbar handler: the window goes once the handler has returned.
  QTimer::singleShot(0, this, [this] { close(); });
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
  printForms(f_).previewWindowClosed(form_.get());
  QDialog::closeEvent(event);
}

}  // namespace vkt
