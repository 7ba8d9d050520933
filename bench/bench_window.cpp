// The main window on a full-size test, as the program shows it: maximised on the
// benchmarks' full-HD screen (bench/guiapp.h), with the program's Chinese interface font
// (bench_main.cpp). The open, an edit of one gauge cell and the curve commands, each
// timed until the window has processed its updates and painted. Each beside its lower
// bound: the same command alone with a plain table view (default model over the same
// grid) and the curve image shown in a maximised window, updated and painted the same way.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QTableView>

#include <memory>

#include "commands/filecommands.h"
#include "curves/curvecommands.h"
#include "editing/celleditor.h"
#include "fulltest.h"
#include "commands/conversioncommand.h"
#include "loadsteps/conversion.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/startup.h"
#include "mainwindow/ui/form2window.h"
#include "platform/ui/gridview.h"
#include "records/opendatafile.h"

namespace vkt::bench {
namespace {

// Counts the paints of the widgets it watches, so a benchmark shows that it painted.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Counts every paint event of the application.
PaintCounter& appPaints() {
  static PaintCounter* c = [] {
    auto* counter = new PaintCounter;
    qApp->installEventFilter(counter);
    return counter;
  }();
  return *c;
}

// Lets the window handle its posted events (delayed layouts, update requests) and paint
// what they left to paint; a window that was not painted by then is painted at once.
void settle(QWidget& w) {
  const int before = appPaints().paints;
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  if (appPaints().paints == before) w.repaint();
}

struct WindowSession {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  FixedPrompter prompter;
  DialogHost dialogs;
  Form2 f{*ws, prompter, dialogs};
  std::unique_ptr<Form2Window> w;
  PaintCounter painted;
  bool flip = false;

  WindowSession() {
    prompter.path = fullTestFile();
    w = std::make_unique<Form2Window>(f);
    w->exitApplication = [] {};
    // As the program starts: restored to the design size, shown maximised, and the
    // start-up timer run once the window has its maximised size.
    w->resize(w->designSize());
    w->showMaximized();
    w->startTimer3();
    while (f.timer3Enabled) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle(*w);
    w->gridView()->viewport()->installEventFilter(&painted);
  }
  void open() {
    w->action(QStringLiteral("openFile"))->trigger();
    settle(*w);
  }
  // One edit of a gauge cell as the cell editor commits it.
  void edit() {
    flip = !flip;
    w->run([this] {
      f.fg2.setEditable(1);
      if (!f.fg2.beginEdit(1500, 5)) return;
      f.fg2.setEditText(flip ? QStringLiteral("12.34") : QStringLiteral("12.35"));
      f.fg2.commitEdit();
    });
    settle(*w);
  }
};

void BM_WindowOpen(benchmark::State& state) {
  WindowSession s;
  s.open();
  s.painted.paints = 0;
  for (auto _ : state) s.open();
  state.counters["paints"] = benchmark::Counter(s.painted.paints, benchmark::Counter::kAvgIterations);
  state.counters["rows"] = s.f.fg2.rows();
  state.counters["width"] = s.w->width();
  state.counters["height"] = s.w->height();
}
BENCHMARK(BM_WindowOpen)->Unit(benchmark::kMillisecond);

// The first open in a new window.
void BM_WindowFirstOpen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<WindowSession>();
    state.ResumeTiming();
    s->open();
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WindowEditGaugeCell(benchmark::State& state) {
  WindowSession s;
  s.open();
  s.edit();
  s.painted.paints = 0;
  for (auto _ : state) s.edit();
  state.counters["paints"] = benchmark::Counter(s.painted.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowEditGaugeCell)->Unit(benchmark::kMillisecond);

// The first edit after an open.
void BM_WindowFirstEdit(benchmark::State& state) {
  WindowSession s;
  for (auto _ : state) {
    state.PauseTiming();
    s.open();
    state.ResumeTiming();
    s.edit();
  }
}
BENCHMARK(BM_WindowFirstEdit)->Unit(benchmark::kMillisecond)->Iterations(20);

// A curve command from its menu item, on the opened full test.
void windowCurve(benchmark::State& state, const char* item) {
  WindowSession s;
  s.open();
  QAction* a = s.w->action(QString::fromLatin1(item));
  for (auto _ : state) {
    a->trigger();
    settle(*s.w);
  }
  if (!s.prompter.path.isEmpty() && s.f.Picture1.revision() == 0) state.SkipWithError("nothing was drawn");
}
BENCHMARK_CAPTURE(windowCurve, Qs, "MenuQScurve")->Name("BM_WindowCurveQs")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowCurve, SLgQ, "MenuSLgQcurve")->Name("BM_WindowCurveSLgQ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowCurve, SLgt, "MenuSLgtcurve")->Name("BM_WindowCurveSLgt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowCurve, Combined, "MenulgQcurve")->Name("BM_WindowCurveCombined")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowCurve, Converted, "menudata")->Name("BM_WindowCurveConvertedData")->Unit(benchmark::kMillisecond);

// ---- Lower bounds: the same commands with the simplest window that shows their result.

// A table model that only hands out the grid's texts.
class PlainGridModel : public QAbstractTableModel {
 public:
  explicit PlainGridModel(const Grid& g) : g_(g) {}
  int rowCount(const QModelIndex& = {}) const override { return g_.rows(); }
  int columnCount(const QModelIndex& = {}) const override { return g_.cols(); }
  QVariant data(const QModelIndex& i, int role) const override {
    return role == Qt::DisplayRole ? QVariant(g_.text(i.row(), i.column())) : QVariant();
  }
  void reload() {
    beginResetModel();
    endResetModel();
  }
  void rowChanged(int r) { emit dataChanged(index(r, 0), index(r, g_.cols() - 1)); }

 private:
  const Grid& g_;
};

// Paints the curve panel's image and nothing else.
class PlainCanvas : public QWidget {
 public:
  explicit PlainCanvas(const Canvas& c) : c_(c) { setAttribute(Qt::WA_OpaquePaintEvent); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, c_.image());
  }

 private:
  const Canvas& c_;
};

struct PlainSession {
  FullForm x;
  QWidget window;
  PlainGridModel model{x.f.fg2};
  QTableView* view = new QTableView(&window);
  PlainCanvas* canvas = new PlainCanvas(x.f.Picture1);
  PlainSession() {
    x.prompter.path = fullTestFile();
    auto* layout = new QHBoxLayout(&window);
    view->setModel(&model);
    layout->addWidget(view);
    canvas->setParent(&window);
    canvas->setFixedSize(x.f.Picture1.width(), x.f.Picture1.height());
    layout->addWidget(canvas);
    window.showMaximized();
    settle(window);
  }
  void open() {
    form2::openFile_Click(x.f);
    model.reload();
    canvas->update();
    settle(window);
  }
};

void BM_WindowOpenBound(benchmark::State& state) {
  PlainSession s;
  s.open();
  for (auto _ : state) s.open();
}
BENCHMARK(BM_WindowOpenBound)->Unit(benchmark::kMillisecond);

void BM_WindowEditBound(benchmark::State& state) {
  PlainSession s;
  s.open();
  form2::connectGridEvents(s.x.f);
  Grid& g = s.x.f.fg2;
  g.setEditable(1);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    if (g.beginEdit(1500, 5)) {
      g.setEditText(flip ? QStringLiteral("12.34") : QStringLiteral("12.35"));
      g.commitEdit();
    }
    s.model.rowChanged(1500);
    s.canvas->update();
    settle(s.window);
  }
}
BENCHMARK(BM_WindowEditBound)->Unit(benchmark::kMillisecond);

template <void (*Draw)(Form2&)>
void curveBound(benchmark::State& state) {
  PlainSession s;
  s.open();
  for (auto _ : state) {
    const unsigned layout = s.x.f.fg2.layoutRevision();
    Draw(s.x.f);
    if (s.x.f.fg2.layoutRevision() != layout) s.model.reload();
    s.canvas->update();
    settle(s.window);
  }
}
BENCHMARK(curveBound<form2::MenulgQcurve_Click>)->Name("BM_WindowCurveCombinedBound")->Unit(benchmark::kMillisecond);
BENCHMARK(curveBound<form2::menudata_Click>)->Name("BM_WindowCurveConvertedDataBound")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vkt::bench
