// The main window offscreen, end to end: open an example file from the menu, type a
// gauge value into a cell through the grid view's cell editor, insert a row with F5 and
// delete it with F6, swap gauges in the real swap dialog, save from the menu, reopen,
// and find the edits in the records.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "editing/ui/form8dialog.h"
#include "editing/writeback.h"
#include "exampledata.h"
#include "loadsteps/recompute.h"
#include "mainwindow/commanddispatch.h"
#include "platform/ui/gridview.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"
#include "support/windowfixture.h"

namespace vkt {
namespace {

QString cell(GridView* g, int row, int col) { return g->model()->index(row, col).data().toString(); }

// Presses a key in the main window the way a user does; the menu's shortcuts answer it.
void pressInWindow(Form2Window& w, Qt::Key key) {
  QApplication::setActiveWindow(&w);
  QTest::keyClick(&w, key);
  QCoreApplication::processEvents();
}

// A left click on a cell of the view, scrolled into sight first.
void clickCell(GridView* g, int row, int col) {
  const QModelIndex at = g->model()->index(row, col);
  g->scrollTo(at);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
}

// The first grid row below the caption rows that shows a reading (not a step header).
int firstReadingRow(GridView* g, int timeCol, int from) {
  for (int r = from; r < g->model()->rowCount(); ++r)
    if (cell(g, r, timeCol) != QStringLiteral("--:--")) return r;
  return -1;
}

// Opens a data file from the menu once the window's start-up has run.
template <typename Window>
void openFromMenu(Window& x, const QString& path) {
  QTRY_VERIFY_WITH_TIMEOUT(!x.f.timer3Enabled, 60000);
  x.prompter.fileNames.push_back(path);
  x.w.action("openFile")->trigger();
}

TEST(EditWindow, CellEditAndF5F6SurviveSaveAndReopen) {
  for (const char* name : {"self-balanced-SZ1.zph", "top-loaded-SY2.zph"}) {
    SCOPED_TRACE(name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(VKT_EXAMPLES_DIR)).filePath(QString::fromLatin1(name)), path));

    WindowFixture x;
    openFromMenu(x, path);
    ASSERT_EQ(x.ws.dataFilePath, path);
    ASSERT_TRUE(recordTableShown(x.f));
    const RecordTableColumns c = recordTableColumns(editLayout(x.f));
    const int count = x.ws.readingCount;
    GridView* g = x.w.gridView();
    ASSERT_EQ(g->model()->rowCount(), count + 2);

    // A click on a gauge in use of a reading keeps the column; the editor opens over it.
    const int row = firstReadingRow(g, c.timeCol, 4);
    ASSERT_GT(row, 0);
    const int k = row - 2;
    int gi = 0;
    // (The insertion writes gauges 1# to 4# from the flags of gaugeSelected, copies the others.)
    while (gi < 8 && (cell(g, row, c.gaugeCol[size_t(gi)]) == QStringLiteral("--") ||
                      (gi < 4 && x.ws.gaugeSelected[size_t(gi)] != 1)))
      ++gi;
    ASSERT_LT(gi, 8);
    const int col = c.gaugeCol[size_t(gi)];
    const QModelIndex at = g->model()->index(row, col);
    clickCell(g, row, col);
    EXPECT_EQ(x.ws.gridCol, col);
    g->edit(at);
    auto* editor = g->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("12:3.4x5"));  // ":" and "x" are dropped
    EXPECT_EQ(editor->text(), QStringLiteral("123.45"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(x.f.fg2.editing());
    EXPECT_EQ(cell(g, row, col), QStringLiteral("123.45"));
    EXPECT_FLOAT_EQ(x.ws.testRecords[k].gauge[size_t(gi)], 123.45f);
    EXPECT_TRUE(x.ws.dataModified);
    EXPECT_EQ(x.f.fg2.row(), row + 1);  // Enter moved down

    // F5 inserts a copy of the current reading below it; F6 on the copy removes it again.
    clickCell(g, row, 1);
    pressInWindow(x.w, Qt::Key_F5);
    ASSERT_EQ(x.ws.readingCount, count + 1);
    EXPECT_EQ(g->model()->rowCount(), count + 3);
    EXPECT_EQ(x.f.fg2.row(), row);  // the cursor stays on its row
    EXPECT_FLOAT_EQ(x.ws.testRecords[k + 1].gauge[size_t(gi)], 123.45f);
    EXPECT_EQ(cell(g, row + 1, col), QStringLiteral("123.45"));
    clickCell(g, row + 1, 1);
    EXPECT_EQ(x.f.fg2.row(), row + 1);
    pressInWindow(x.w, Qt::Key_F6);  // a reading goes without a question
    ASSERT_EQ(x.ws.readingCount, count);
    EXPECT_EQ(g->model()->rowCount(), count + 2);
    EXPECT_TRUE(x.prompter.texts().isEmpty()) << x.prompter.texts().join(u'|').toStdString();
    EXPECT_FLOAT_EQ(x.ws.testRecords[k].gauge[size_t(gi)], 123.45f);

    // Save from the menu, then reopen in a second window.
    std::vector<DataRecord> edited(x.ws.testRecords.data(), x.ws.testRecords.data() + count + 1);
    x.w.action("MenuFileSave")->trigger();
    EXPECT_FALSE(x.ws.dataModified);
    x.w.close();

    WindowFixture y;
    openFromMenu(y, path);
    ASSERT_EQ(y.ws.readingCount, count);
    EXPECT_FLOAT_EQ(y.ws.testRecords[k].gauge[size_t(gi)], 123.45f);
    EXPECT_EQ(cell(y.w.gridView(), row, col), QStringLiteral("123.45"));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(y.ws.testRecords[i].readTime.str(), edited[size_t(i)].readTime.str()) << i;
      EXPECT_EQ(y.ws.testRecords[i].load, edited[size_t(i)].load) << i;
      EXPECT_EQ(y.ws.testRecords[i].gauge, edited[size_t(i)].gauge) << i;
    }
    y.w.close();
  }
}

// Types a text into a cell through the grid view's cell editor and commits it with Enter.
void typeIntoCell(Form2& f, GridView* g, int row, int col, const QString& text) {
  clickCell(g, row, col);
  g->edit(g->model()->index(row, col));
  auto* editor = g->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  ASSERT_FALSE(f.fg2.editing());
}

// 位移交换 (its Edit menu item is hidden): the source and target chosen in the dialog,
// then 确  定.
void swapInDialog(WindowWithDialogs& x, int source, int target) {
  ASSERT_TRUE(x.f.command("wyexch").enabled);
  ASSERT_TRUE(form2::runCommand(x.f, QStringLiteral("wyexch")));
  // Closed, the dialog is unloaded: the events processed below may delete it.
  QPointer<Form8Dialog> d = dynamic_cast<Form8Dialog*>(x.dialogs.widget(DialogId::Form8));
  ASSERT_TRUE(d && d->isVisible());
  d->option1(source - 1)->click();
  d->option2(target - 1)->click();
  d->command1()->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(!d || !d->isVisible());  // the dialog closed after the swap
}

// Swapping 1# with 5# and then 2# with 12# (a gauge no table shows) in the swap dialog,
// typing a reading into another row and saving under a new name (the plain save refuses
// after a swap): the saved file holds every swapped reading, none undone, none lost.
TEST(EditWindow, SwappedReadingsSurviveALaterEditAndTheSave) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("SY2-gauges.zph"));
  std::vector<DataRecord> original;
  {
    auto ws = std::make_unique<Workspace>();
    examples::buildExample(*ws, 1);  // top-loaded-SY2
    for (int k = 0; k < ws->readingCount; ++k) {  // reading k: gauge g# = k + g / 10, 12# = 120 + k
      DataRecord& r = ws->testRecords[k];
      for (int g = 0; g < 8; ++g) r.gauge[size_t(g)] = float(k) + float(g + 1) / 10.0f;
      r.gauge12 = 120.0f + float(k);
    }
    buildLoadSettlementList(*ws);
    stampSaveHeaderRows(*ws);
    ASSERT_TRUE(writeRecords(*ws, path, DataRecord::kFileSize, recordCountToWrite(*ws)));
    original.assign(ws->testRecords.data(), ws->testRecords.data() + ws->readingCount);
  }

  WindowWithDialogs x;
  openFromMenu(x, path);
  ASSERT_EQ(x.ws.dataFilePath, path);
  ASSERT_TRUE(recordTableShown(x.f));
  const RecordTableColumns c = recordTableColumns(editLayout(x.f));
  GridView* g = x.w.gridView();
  swapInDialog(x, 1, 5);
  swapInDialog(x, 2, 12);
  const int row = firstReadingRow(g, c.timeCol, 8);
  ASSERT_GT(row, 0);
  EXPECT_EQ(cell(g, row, c.gaugeCol[0]), recordTableGaugeText(original[size_t(row - 2)].gauge[4], 15, true));
  typeIntoCell(x.f, g, row + 1, c.gaugeCol[0], QStringLiteral("7.5"));

  const QString saved = dir.filePath(QStringLiteral("SY2-swapped.pxn"));
  x.prompter.fileNames.push_back(saved);
  x.w.action("aSave")->trigger();
  EXPECT_FALSE(x.ws.dataModified);
  x.w.close();

  WindowFixture y;
  openFromMenu(y, saved);
  ASSERT_EQ(y.ws.readingCount, int(original.size()));
  for (int k = 0; k < y.ws.readingCount; ++k) {
    const DataRecord& a = original[size_t(k)];
    const DataRecord& b = y.ws.testRecords[k];
    EXPECT_EQ(b.gauge[0], k == row - 1 ? 7.5f : a.gauge[4]) << k;
    EXPECT_EQ(b.gauge[4], a.gauge[0]) << k;
    EXPECT_EQ(b.gauge[1], a.gauge12) << k;
    EXPECT_EQ(b.gauge12, a.gauge[1]) << k;
    for (int gi : {2, 3, 5, 6, 7}) EXPECT_EQ(b.gauge[size_t(gi)], a.gauge[size_t(gi)]) << k << " gauge " << gi;
    EXPECT_EQ(b.load, a.load) << k;
    EXPECT_EQ(b.oilPressure, a.oilPressure) << k;
  }
  y.w.close();
}

// Where two files of 311-byte records differ, as "record:offset" entries, leaving out the
// bytes of `listRow`'s load-settlement values (downward to pile-top means, settlement).
QStringList differences(const QByteArray& a, const QByteArray& b, int listRow) {
  constexpr int kListValuesFrom = 45, kListValuesTo = 73;  // downDisp .. settlement
  QStringList out;
  if (a.size() != b.size()) out << QStringLiteral("size %1 / %2").arg(a.size()).arg(b.size());
  for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
    const int record = int(i / DataRecord::kFileSize), offset = int(i % DataRecord::kFileSize);
    if (record == listRow && offset >= kListValuesFrom && offset < kListValuesTo) continue;
    if (a[i] != b[i]) out << QStringLiteral("%1:%2").arg(record).arg(offset);
  }
  return out;
}

// A top-loaded test with its own title, as a field instrument and a later hand edit left
// it: loads with a decimal, gauges with three. Opening it in the window, typing one gauge
// reading through the grid view's cell editor and saving from the menu changes that
// reading's four bytes (and the load-settlement row built from it); the title and every
// other load and reading stay byte for byte.
TEST(EditWindow, OneGaugeEditSavesOnlyThatReading) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("SY2-edited.zph"));
  {
    auto ws = std::make_unique<Workspace>();
    examples::buildExample(*ws, 1);  // top-loaded-SY2: "单桩竖向抗压静载试验"
    for (int k = 0; k < ws->readingCount; ++k) {
      DataRecord& r = ws->testRecords[k];
      if (r.readTime.is(kStepHeader)) continue;
      r.load += 0.1f * float(k % 10);  // 599.1, 600.9 ...
      r.gauge[0] += 0.001f * float(k % 7);
      r.gauge[1] -= 0.004f;
    }
    buildLoadSettlementList(*ws);
    stampSaveHeaderRows(*ws);
    ws->testRecords[38].hdrLongText = "0";  // no manual curve scales, as an open leaves it
    ws->testRecords[39].hdrLongText = "0";
    ASSERT_TRUE(writeRecords(*ws, path, DataRecord::kFileSize, recordCountToWrite(*ws)));
  }
  const QByteArray before = FormFixture::readAll(path);

  WindowFixture x;
  openFromMenu(x, path);
  ASSERT_EQ(x.ws.dataFilePath, path);
  ASSERT_TRUE(recordTableShown(x.f));
  EXPECT_EQ(x.ws.testRecords[13].hdrText.trimmed(), QStringLiteral("单桩竖向抗压静载试验"));
  const RecordTableColumns c = recordTableColumns(editLayout(x.f));
  GridView* g = x.w.gridView();
  const int row = firstReadingRow(g, c.timeCol, 6);
  ASSERT_GT(row, 0);
  const int k = row - 2;
  typeIntoCell(x.f, g, row, c.gaugeCol[0], QStringLiteral("7.25"));
  x.w.action("MenuFileSave")->trigger();
  EXPECT_FALSE(x.ws.dataModified);
  x.w.close();

  // What the save should have changed: record k's gauge 1# and the load-settlement row
  // built from that reading, nothing else.
  int listRow = -1;
  for (int i = 0; i <= k; ++i)
    if (!x.ws.testRecords[i].readTime.is(kStepHeader)) ++listRow;
  QByteArray expected = before;
  DataRecord edited;
  edited.fromBytes(expected.constData() + qsizetype(k) * DataRecord::kFileSize);
  edited.gauge[0] = 7.25f;
  edited.toBytes(expected.data() + qsizetype(k) * DataRecord::kFileSize);
  const QByteArray after = FormFixture::readAll(path);
  EXPECT_EQ(differences(expected, after, listRow).join(u' ').toStdString(), "");
}

}  // namespace
}  // namespace vkt
