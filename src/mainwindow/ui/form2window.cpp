/*
 * Builds the Qt main window over a Form2 model: the menus, toolbar, grid, curve panel with its
 * labels and zoom bars, and the timers. Every user, device or timer event goes through run(),
 * which calls the matching form2 handler and then syncFromModel to copy the model's caption,
 * command states, labels, scroll bars and geometry back into the widgets. The model reaches the
 * window through callbacks set in the constructor, such as showModel, endProcess, maximizeWindow,
 * showWindow and windowMetrics. The start-up timer waits for the maximised size, and closing the
 * window runs the same quit as the menu.
 */
#include "mainwindow/ui/form2window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

#include "curves/curvecommands.h"
#include "editing/celleditor.h"
#include "instrument/controlcycle.h"
#include "instrument/liveframe.h"
#include "instrument/testtimer.h"
#include "instrument/transfer.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/commandstates.h"
#include "mainwindow/dialogcommands.h"
#include "mainwindow/hooks.h"
#include "mainwindow/layout.h"
#include "mainwindow/menutree.h"
#include "mainwindow/startup.h"
#include "mainwindow/ui/toolbaricons.h"
#include "platform/ui/canvaswidget.h"
#include "platform/ui/gridview.h"

namespace vkt {

namespace {
// Height of the toolbar strip in twips. applyGeometry converts it to pixels and places the toolbar
// across the top of the client area.
constexpr double kToolbarTwips = 525;
}

Form2Window::Form2Window(Form2& model, QWidget* parent) : QMainWindow(parent), f_(model) {
  client_ = new QWidget(this);
  setCentralWidget(client_);
  // A model with an empty geometry table gets the designed rectangles, so applyGeometry has a
  // position for each control. A table that already has entries is kept as it is.
  if (f_.geometry.empty()) f_.geometry = designGeometry();
  installMainWindowHooks(f_);
  // The model asks for a redisplay through this callback. The destructor swaps in an empty lambda,
  // so a later call cannot reach a destroyed window.
  f_.showModel = [this] { syncFromModel(); };

  buildMenus();
  buildToolbar();

  grid_ = new GridView(f_.fg2, client_);
  connect(grid_, &GridView::mouseMoved, this, [this] { run([this] { form2::fg2_MouseMove(f_); }); });
  // The in-place cell editor and the handlers of the grid's click and edit events.
  form2::connectGridEvents(f_);
  // Each step of the in-place editor runs through run, so the widgets are synced after every edit.
  grid_->enableEditing(f_.fg2, [this](const std::function<void()>& step) { run(step); });
  connect(grid_, &GridView::pressed, this, [this] { run([this] { form2::fg2_MouseDown(f_); }); });
  connect(grid_, &GridView::clicked, this, [this] { run([this] { form2::fg2_Click(f_); }); });

  picture1_ = new QWidget(client_);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  canvas_ = new CanvasWidget(f_.Picture1, picture1_);
  for (int k = 0; k < 5; ++k) {
    label1_[k] = new QLabel(picture1_);
    label1_[k]->setTextFormat(Qt::PlainText);  // project texts are shown as typed
    label1_[k]->installEventFilter(this);
  }
  label18_ = new QLabel(QStringLiteral("曲线图"), picture1_);
  label18_->setTextFormat(Qt::PlainText);
  label18_->hide();
  hScroll1_ = new QScrollBar(Qt::Horizontal, picture1_);
  hScroll2_ = new QScrollBar(Qt::Horizontal, picture1_);
  hScroll1_->setObjectName(QStringLiteral("HScroll1"));
  hScroll2_->setObjectName(QStringLiteral("HScroll2"));
  // The zoom bars: a move by the user sets the model's position and runs the change event.
  connect(hScroll1_, &QScrollBar::valueChanged, this, [this](int v) {
    f_.HScroll1.value = v;
    run([this] { form2::HScroll1_Change(f_); });
  });
  connect(hScroll2_, &QScrollBar::valueChanged, this, [this](int v) {
    f_.HScroll2.value = v;
    run([this] { form2::HScroll2_Change(f_); });
  });
  canvas_->installEventFilter(this);
  // A panel of a new size (or pixel ratio) shows its drawing again, at once.
  connect(canvas_, &CanvasWidget::resized, this, [this] {
    // redrawing_ stops a nested redraw when drawing itself resizes the canvas. No redraw happens
    // when no callback is set or when the curve panel is closed.
    if (f_.redrawPicture1 && !f_.ws.curvePanelClosed && !redrawing_) {
      redrawing_ = true;
      run(f_.redrawPicture1);
      redrawing_ = false;
    }
  });

  timer3_ = new QTimer(this);
  // A single 10 ms shot, started only from startTimer3 or startPendingTimer3. Timer3_Timer clears
  // timer3Enabled after it runs, so the start-up runs once.
  timer3_->setSingleShot(true);
  timer3_->setInterval(10);
  connect(timer3_, &QTimer::timeout, this, [this] { run([this] { form2::Timer3_Timer(f_); }); });

  f_.endProcess = [this] { exitApplication(); };
  // Blocks from the instrument are decoded as they come; the beep is the desktop's.
  f_.MSComm1->onReceive = [this](const QByteArray& block) { run([&] { MSComm1_OnComm(f_, block); }); };
  f_.MSComm1->onHangUp = [this] { run([this] { MSComm1_OnHangUp(f_); }); };
  f_.beep = [] { QApplication::beep(); };
  // The live test's 100 ms control tick and 1 s test tick: created, never started.
  auto* timer1 = new QTimer(this);
  timer1->setObjectName(QStringLiteral("Timer1"));
  timer1->setInterval(100);
  connect(timer1, &QTimer::timeout, this, [this] { run([this] { form2::Timer1_Timer(f_); }); });
  auto* timer2 = new QTimer(this);
  timer2->setObjectName(QStringLiteral("Timer2"));
  timer2->setInterval(1000);
  connect(timer2, &QTimer::timeout, this, [this] { run([this] { form2::Timer2_Timer(f_); }); });
  f_.windowMetrics = [this] { return metrics(); };
  f_.maximizeWindow = [this] { setWindowState(windowState() | Qt::WindowMaximized); };
  f_.showWindow = [this] {
    show();
    raise();
    activateWindow();
  };
  // The design command states come first, then Form_Load sets the labels and flags, and then one
  // sync shows both.
  form2::applyDesignCommandStates(f_);
  form2::Form_Load(f_);
  syncFromModel();
}

void Form2Window::startTimer3() {
  if (!f_.timer3Enabled) return;
  if (maximizeApplied()) {
    timer3_->start();
    return;
  }
  // The window system applies the maximised state a moment after the show; the
  // start-up lays the window out for the maximised size, so it waits for it (at most
  // a second, for window systems that never maximise).
  waitingForMaximize_ = true;
  // If no resize has shown the maximised size within 1000 ms, the timer starts anyway. The
  // waitingForMaximize_ flag lets only the first of the two paths start it.
  QTimer::singleShot(1000, this, [this] { startPendingTimer3(); });
}

void Form2Window::startPendingTimer3() {
  if (!waitingForMaximize_) return;
  waitingForMaximize_ = false;
  timer3_->start();
}

bool Form2Window::maximizeApplied() const {
  // Returns true when there is nothing to wait for: the window is not maximised, not visible, or
  // has no screen. Otherwise the frame must cover at least 90% of the available area in each
  // direction. For example, with 1920×1040 available, the frame needs a width of at least 1728 and
  // a height of at least 936.
  if (!(windowState() & Qt::WindowMaximized) || !isVisible()) return true;
  const QScreen* s = screen();
  if (!s) return true;
  const QSize avail = s->availableGeometry().size();
  const QSize frame = frameGeometry().size();
  return frame.width() * 10 >= avail.width() * 9 && frame.height() * 10 >= avail.height() * 9;
}

QAction* Form2Window::action(const QString& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QAction* Form2Window::toolButton(int index) const {
  auto it = buttons_.find(index);
  return it == buttons_.end() ? nullptr : it->second;
}

void Form2Window::buildMenus() {
  std::map<QString, QMenu*> menus;
  for (const MenuItemDef& m : menuItems()) {
    const QString name = QString::fromLatin1(m.name);
    QAction* a = nullptr;
    // Separators never run a command.
    bool runsCommand = !m.separator;
    if (!m.parent) {
      // An entry of the menu bar: a menu when items follow it (its action opens it and
      // runs nothing), else a command.
      const bool hasItems = std::any_of(menuItems().begin(), menuItems().end(), [&](const MenuItemDef& x) {
        return x.parent && name == QLatin1String(x.parent);
      });
      if (hasItems) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
        menus[name] = menu;
        a = menu->menuAction();
        runsCommand = false;
      } else {
        a = menuBar()->addAction(QString::fromUtf8(m.caption));
      }
    } else {
      // Precondition: a parent entry appears before its children in menuItems(), so its menu
      // already exists in the map.
      QMenu* menu = menus[QString::fromLatin1(m.parent)];
      a = m.separator ? menu->addSeparator() : menu->addAction(QString::fromUtf8(m.caption));
      if (m.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(m.shortcut)));
    }
    a->setObjectName(name);
    if (runsCommand)
      connect(a, &QAction::triggered, this, [this, name] { run([this, name] { form2::runCommand(f_, name); }); });
    // The map is keyed by name, so a repeated name keeps only the last action.
    actions_[name] = a;
  }
}

void Form2Window::buildToolbar() {
  toolbar_ = new QToolBar(client_);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setIconSize(QSize(24, 23));
  toolbar_->setMovable(false);
  for (const ToolButtonDef& b : toolButtons()) {
    QAction* a = toolbar_->addAction(toolbarIcon(QString::fromLatin1(b.picture)), QString());
    a->setToolTip(QString::fromUtf8(b.tooltip));
    a->setData(QString::fromLatin1(b.key));
    const QString key = QString::fromLatin1(b.key);
    connect(a, &QAction::triggered, this, [this, key] { run([this, key] { form2::Toolbar1_ButtonClick(f_, key); }); });
    // syncFromModel turns the index back into a command name through toolButtonName to find this
    // button's state.
    buttons_[b.index] = a;
  }
}

Form2Window::~Form2Window() { f_.showModel = [] {}; }

// Every UI event passes through here, so the widgets always follow the model after any handler.
void Form2Window::run(const std::function<void()>& handler) {
  handler();
  syncFromModel();
}

void Form2Window::syncFromModel() {
  setWindowTitle(f_.caption);
  // Only actions that have a command entry in the model are touched. A caption is applied only
  // when it is non-empty, and never to a separator.
  for (auto& [name, a] : actions_) {
    auto it = f_.commands.find(name);
    if (it == f_.commands.end()) continue;
    a->setEnabled(it->second.enabled);
    a->setVisible(it->second.visible);
    if (!it->second.caption.isEmpty() && !a->isSeparator()) a->setText(it->second.caption);
    if (it->second.checked != a->isChecked()) {
      // Checkability is only ever turned on here. An action becomes checkable when the model first
      // checks it and stays checkable after it is unchecked.
      a->setCheckable(it->second.checked || a->isCheckable());
      a->setChecked(it->second.checked);
    }
  }
  for (auto& [index, a] : buttons_) {
    auto it = f_.commands.find(toolButtonName(index));
    if (it == f_.commands.end()) continue;
    a->setEnabled(it->second.enabled);
    if (!it->second.caption.isEmpty()) a->setToolTip(it->second.caption);
  }
  for (int k = 0; k < 5; ++k) label1_[k]->setText(f_.labels[QStringLiteral("Label1_%1").arg(k)]);
  label18_->setText(f_.labels[QStringLiteral("Label18")]);
  grid_->refresh();
  canvas_->refresh();
  // Runs before the bars are copied, so the widgets show the model's bars as this call leaves
  // them.
  form2::followZoomBars(f_);
  auto showBar = [](QScrollBar* w, const ScrollBar& bar) {
    // Without the blocker, setValue would emit valueChanged, which writes back to the model and
    // runs the change handler in the middle of a sync.
    const QSignalBlocker block(w);
    w->setRange(bar.min, bar.max);
    w->setValue(bar.value);
    w->setSingleStep(bar.smallChange);
    w->setPageStep(bar.largeChange);
  };
  showBar(hScroll1_, f_.HScroll1);
  showBar(hScroll2_, f_.HScroll2);
  auto bar2 = f_.geometry.find(QStringLiteral("HScroll2"));
  // The bar stays visible when the geometry table has no entry for it.
  hScroll2_->setVisible(bar2 == f_.geometry.end() || bar2->second.visible);
  applyGeometry();
}

void Form2Window::applyGeometry() {
  auto place = [this](QWidget* w, const QString& name) {
    auto it = f_.geometry.find(name);
    if (it == f_.geometry.end()) return;
    const ControlRect& r = it->second;
    w->setGeometry(twipsToPixelsX(this, r.left), twipsToPixelsY(this, r.top), std::max(0, twipsToPixelsX(this, r.width)),
                   std::max(0, twipsToPixelsY(this, r.height)));
  };
  toolbar_->setGeometry(0, 0, client_->width(), twipsToPixelsY(this, kToolbarTwips));
  place(grid_, QStringLiteral("fg2"));
  place(picture1_, QStringLiteral("Picture1"));
  // The canvas fills Picture1. The labels and bars are raised afterwards so they stay on top of
  // it.
  canvas_->setGeometry(0, 0, picture1_->width(), picture1_->height());
  for (int k = 0; k < 5; ++k) {
    place(label1_[k], QStringLiteral("Label1_%1").arg(k));
    label1_[k]->raise();
  }
  place(label18_, QStringLiteral("Label18"));
  place(hScroll1_, QStringLiteral("HScroll1"));
  place(hScroll2_, QStringLiteral("HScroll2"));
  hScroll1_->raise();
  hScroll2_->raise();
}

QSize Form2Window::designSize() const {
  const ControlGeometry design = designGeometry();
  double right = 0, bottom = 0;
  // The design size is the furthest right and bottom edges of the grid and the curve panel, plus
  // the menu bar's height.
  for (const char* name : {"fg2", "Picture1"}) {
    const ControlRect& r = design.at(QString::fromLatin1(name));
    right = std::max(right, double(r.left + r.width));
    bottom = std::max(bottom, double(r.top + r.height));
  }
  const int menu = menuBar() ? menuBar()->sizeHint().height() : 0;
  return {twipsToPixelsX(this, right), twipsToPixelsY(this, bottom) + menu};
}

WindowMetrics Form2Window::metrics() const {
  WindowMetrics m;
  // An inch is 1440 twips, so at 96 dpi one pixel is 15 twips and a 1280-pixel screen is 19200
  // twips wide.
  const double tppX = 1440.0 / logicalDpiX();
  const double tppY = 1440.0 / logicalDpiY();
  m.twipsPerPixelX = float(tppX);
  m.twipsPerPixelY = float(tppY);
  m.outerWidth = float(frameGeometry().width() * tppX);
  m.clientWidth = float(client_->width() * tppX);
  m.clientHeight = float(client_->height() * tppY);
  if (const QScreen* s = screen()) {
    m.screenWidth = float(s->geometry().width() * tppX);
    m.screenHeight = float(s->geometry().height() * tppY);
  }
  return m;
}

void Form2Window::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Guards against a resize that arrives before the constructor has created client_.
  if (!client_) return;
  const WindowMetrics m = metrics();
  form2::Form_Resize(f_, m.clientWidth, m.clientHeight);
  applyGeometry();
  // When this resize completes the maximise, the start-up that was waiting for it begins.
  if (waitingForMaximize_ && maximizeApplied()) startPendingTimer3();
}

bool Form2Window::eventFilter(QObject* watched, QEvent* event) {
  if (watched == canvas_) {
    // Pointer events of the curve panel.
    const auto* m = dynamic_cast<QMouseEvent*>(event);
    if (m) {
      // A press or release reports the changed button in button(), while a move reports the held
      // buttons in buttons(). The OR covers both cases, giving left 1, right 2 and middle 4.
      const int button = int(m->button() | m->buttons());
      const int shift = int(m->modifiers().toInt() >> 25);  // Shift 1, Ctrl 2, Alt 4
      const double x = m->position().x();
      const double y = m->position().y();
      switch (event->type()) {
        case QEvent::MouseButtonDblClick: run([this] { form2::Picture1_DblClick(f_); }); break;
        case QEvent::MouseButtonPress:
          run([=, this] { form2::Picture1_MouseDown(f_, button, shift, x, y); });
          break;
        case QEvent::MouseMove: run([=, this] { form2::Picture1_MouseMove(f_, button, shift, x, y); }); break;
        case QEvent::MouseButtonRelease:
          run([=, this] { form2::Picture1_MouseUp(f_, button, shift, x, y); });
          break;
        default: break;
      }
    }
    // Events of the curve panel are passed on after their handler runs; they are not consumed.
    return QMainWindow::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (int k = 0; k < 5; ++k)
      if (watched == label1_[k]) {
        run([this, k] { form2::Label1_DblClick(f_, k); });
        // A double-click on an information label is consumed. All other label events go to the
        // base filter.
        return true;
      }
  }
  return QMainWindow::eventFilter(watched, event);
}

void Form2Window::closeEvent(QCloseEvent* event) {
  // A close that follows a quit already decided is accepted at once.
  if (quitting_) {
    event->accept();
    return;
  }
  // Closing the window quits exactly as the menu item does.
  bool ends = false;
  // The quit's request to end the process is only recorded here, not acted on inside the close
  // event. The real exit is restored right after.
  f_.endProcess = [&ends] { ends = true; };
  const bool done = form2::Form_Unload(f_);
  f_.endProcess = [this] { exitApplication(); };
  syncFromModel();
  // The window closes only when the quit succeeded and also asked to end. Otherwise the close is
  // ignored and the window stays open.
  if (done && ends) {
    quitting_ = true;
    event->accept();
    exitApplication();
  } else {
    event->ignore();
  }
}

}  // namespace vkt
