/*
 * Tests editing record-table cells through a GridView on fg2, with real key events. ViewFixture
 * builds a test with one load step and two readings and shows it as the record table. It then
 * wires grid events and turns on view editing. The edit callback runs each step, counts it and
 * refreshes the view. The tests open editors, type through the key filter, commit or cancel, and
 * then check the grid text and stored records. KeyCodes checks the key-to-code mapping used by
 * GridCellDelegate.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "editing/celleditor.h"
#include "loadsteps/recompute.h"
#include "loadsteps/testbuilder.h"
#include "platform/ui/gridcelldelegate.h"
#include "platform/ui/gridview.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::TestBuilder;

// A form fixture plus a view on its grid; steps counts how many times the edit callback ran.
struct ViewFixture {
  FormFixture x;
  GridView view{x.f.fg2};
  int steps = 0;
  ViewFixture() {
    // One step at load 100 with two readings; record 1 (08:00) appears at grid row 3 and record 2
    // at row 4.
    TestBuilder(x.ws)
        .step(100)
        .reading("08:00", {1.25f, -1.5f, 2, 3, 5, 6, 7, 8}, 100)
        .reading("08:05", {1.5f, -1.25f, 2, 3, 5, 6, 7, 8}, 100)
        .finish();
    // Fills fg2 with the record table before the grid events and view editing are attached to it.
    form2::souDat_Click(x.f, 1024);
    form2::connectGridEvents(x.f);
    // Each edit step runs inside this callback, which counts it and refreshes the view so
    // committed values show in the grid.
    view.enableEditing(x.f.fg2, [this](const std::function<void()>& step) {
      step();
      ++steps;
      view.refresh();
    });
    // A no-op beep keeps refused keys silent during the test.
    x.f.fg2.beep = [] {};
    view.resize(800, 400);
  }
  // Returns the editor the view created as a child, or nullptr when the cell's column refuses
  // editing.
  QLineEdit* open(int row, int col) {
    view.edit(view.model()->index(row, col));
    return view.findChild<QLineEdit*>();
  }
  // Closed editors are removed by deferred deletion; flushing them and pending events makes
  // findChild and editing() see the state after commit or cancel.
  void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

TEST(CellEditorView, RefusedColumnOpensNoEditor) {
  ViewFixture v;
  EXPECT_EQ(v.open(3, 3), nullptr);  // interval column
  EXPECT_FALSE(v.x.f.fg2.editing());
}

TEST(CellEditorView, TypingIsFilteredAndEnterCommits) {
  ViewFixture v;
  QLineEdit* editor = v.open(3, 2);  // time column
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("08:00"));
  editor->clear();
  // The letters are dropped by the key filter, so "0a8:1x0" becomes "08:10".
  QTest::keyClicks(editor, QStringLiteral("0a8:1x0"));
  EXPECT_EQ(editor->text(), QStringLiteral("08:10"));
  QTest::keyClick(editor, Qt::Key_Return);
  v.settle();
  EXPECT_FALSE(v.x.f.fg2.editing());
  EXPECT_EQ(v.x.ws.testRecords[1].readTime.str(), QStringLiteral("08:10"));
  EXPECT_TRUE(v.x.ws.dataModified);
  // Committing with Enter moves the current row from 3 to 4 in both fg2 and the view.
  EXPECT_EQ(v.x.f.fg2.row(), 4);  // Enter moved down
  EXPECT_EQ(v.view.currentIndex().row(), 4);
  EXPECT_GE(v.steps, 1);
}

TEST(CellEditorView, RefusedTextKeepsTheEditorOpen) {
  ViewFixture v;
  QLineEdit* editor = v.open(3, 2);
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClicks(editor, QStringLiteral("25:00"));
  QTest::keyClick(editor, Qt::Key_Return);
  v.settle();
  // The refused time keeps the editor open and leaves the record unchanged until Escape cancels
  // it.
  EXPECT_TRUE(v.x.f.fg2.editing());
  EXPECT_EQ(v.x.ws.testRecords[1].readTime.str(), QStringLiteral("08:00"));
  QTest::keyClick(editor, Qt::Key_Escape);
  v.settle();
  EXPECT_FALSE(v.x.f.fg2.editing());
  EXPECT_EQ(v.x.f.fg2.text(3, 2), QStringLiteral("08:00"));
  EXPECT_FALSE(v.x.ws.dataModified);
}

// Typing over the current cell opens the editor with the key typed, through the same
// key filter: a dropped key opens an empty editor, a computed column none at all.
TEST(CellEditorView, TypingOverACellStartsTheEditWithThatKey) {
  ViewFixture v;
  v.view.show();
  v.view.setFocus();
  v.view.setCurrentIndex(v.view.model()->index(3, 4));  // gauge 1#
  // With no editor open, the key itself opens one and becomes its first character.
  QTest::keyClick(&v.view, Qt::Key_7);
  auto* editor = v.view.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("7"));
  QTest::keyClicks(editor, QStringLiteral(".5"));
  QTest::keyClick(editor, Qt::Key_Return);
  v.settle();
  EXPECT_EQ(v.x.f.fg2.text(3, 4), QStringLiteral("7.50"));
  EXPECT_FLOAT_EQ(v.x.ws.testRecords[1].gauge[0], 7.5f);

  // In gauge 1# (plain number keys) the minus sign is dropped: the cell's text stays;
  // in gauge 2# it passes and replaces the text.
  v.view.setCurrentIndex(v.view.model()->index(4, 4));
  QTest::keyClick(&v.view, Qt::Key_Minus);
  editor = v.view.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("1.50"));
  QTest::keyClick(editor, Qt::Key_Escape);
  v.settle();
  v.view.setCurrentIndex(v.view.model()->index(4, 5));
  QTest::keyClick(&v.view, Qt::Key_Minus);
  editor = v.view.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("-"));
  QTest::keyClick(editor, Qt::Key_Escape);
  v.settle();

  // The downward mean column opens no editor.
  const QString mean = v.x.f.fg2.text(4, 8);
  v.view.setCurrentIndex(v.view.model()->index(4, 8));
  QTest::keyClick(&v.view, Qt::Key_1);
  EXPECT_FALSE(v.x.f.fg2.editing());
  EXPECT_EQ(v.view.findChild<QLineEdit*>(), nullptr);
  EXPECT_EQ(v.x.f.fg2.text(4, 8), mean);
}

// keyAscii gives 13 for Return, 8 for Backspace, the typed character for printable keys, and -1
// for keys without one.
TEST(CellEditorView, KeyCodes) {
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QKeyEvent colon(QEvent::KeyPress, Qt::Key_Colon, Qt::NoModifier, QStringLiteral(":"));
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  EXPECT_EQ(GridCellDelegate::keyAscii(&enter), 13);
  EXPECT_EQ(GridCellDelegate::keyAscii(&back), 8);
  EXPECT_EQ(GridCellDelegate::keyAscii(&colon), ':');
  EXPECT_EQ(GridCellDelegate::keyAscii(&left), -1);
}

}  // namespace
}  // namespace vkt
