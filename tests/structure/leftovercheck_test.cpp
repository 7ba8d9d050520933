// The check that runs after every test: it names what a test left behind in the process,
// and says nothing of what the test put back.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "platform/ui/chinesetexts.h"
#include "support/filesizelimit.h"
#include "support/leftovers.h"

namespace vkt {
namespace {

// What the check says at the end of a test that did `during`; empty when it says nothing.
std::string toldAfter(const std::function<void()>& during) {
  // The check never reads the test info it is handed, so the running test's own is enough to call
  // it.
  const ::testing::TestInfo& self = *::testing::UnitTest::GetInstance()->current_test_info();
  LeftoverCheck check;
  ::testing::TestPartResultArray results;
  {
    // The fake reporter catches the failure the check adds in OnTestEnd, so it lands in `results`
    // instead of failing this test; it must go out of scope before `results` is read, which puts
    // the real reporter back.
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    // OnTestStart takes the snapshot that OnTestEnd compares against, so `during` must run between
    // the two calls.
    check.OnTestStart(self);
    during();
    check.OnTestEnd(self);
  }
  std::string told;
  // With no failure reported, the loop adds nothing and the result is the empty string.
  for (int i = 0; i < results.size(); ++i) told += results.GetTestPartResult(i).message();
  return told;
}

TEST(LeftoverCheck, NamesWhatATestLeavesBehind) {
  QTemporaryDir dir;
  const QLocale locale;
  const QString folder = QDir::currentPath();
  const QFont font = QApplication::font();
  QPointer<QWidget> window;
  std::optional<FileSizeLimit> limit;
  // Keeps the umask that `umask(0027)` returns, so the undo can restore it.
  mode_t mask = 0;
  const struct {
    const char* what;
    std::function<void()> leave, undo;
    std::string told;
  } cases[] = {
      {"a window", [&] { (window = new QWidget)->setWindowTitle(QStringLiteral("left")); },
       [&] { delete window.data(); }, "a window: QWidget \"left\" (hidden)"},
      {"a closed window whose deferred delete is pending",
       [&] {
         // With WA_DeleteOnClose, close() hides the widget and only posts a deferred delete, so it
         // stays a top-level widget until the posted DeferredDelete event is sent; the check
         // therefore still names it, marked hidden.
         window = new QWidget;
         window->setAttribute(Qt::WA_DeleteOnClose);
         window->setWindowTitle(QStringLiteral("closed"));
         window->show();
         window->close();
       },
       [&] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); },
       "a window: QWidget \"closed\" (hidden)"},
      {"Qt's texts in Chinese", [] { installChineseQtTexts(); }, [] { removeChineseQtTexts(); }, "Qt's texts: 否(&N)"},
      {"a default locale", [] { QLocale::setDefault(QLocale(QStringLiteral("de_DE"))); },
       [&] { QLocale::setDefault(locale); },
       "default locale: de_DE (was " + locale.name().toStdString() + ")"},
      {"an application font", [&] { QApplication::setFont(QFont(QStringLiteral("Serif"), 31)); },
       [&] { QApplication::setFont(font); }, "application font: Serif,31"},
      {"an environment variable", [] { qputenv("VKT_LEFT_BEHIND", "yes"); }, [] { qunsetenv("VKT_LEFT_BEHIND"); },
       "environment: VKT_LEFT_BEHIND=yes"},
      {"a current folder", [&] { QDir::setCurrent(dir.path()); }, [&] { QDir::setCurrent(folder); },
       "current folder: " + dir.path().toStdString()},
      {"a umask", [&] { mask = ::umask(0027); }, [&] { ::umask(mask); }, "umask: 0027"},
      {"a file size limit", [&] { limit.emplace(4096); }, [&] { limit.reset(); }, "file size limit: 4096"},
  };
  // Each case runs three ways: left behind, it must be named; once undone, a test that does
  // nothing must be told nothing; left and undone within one test, nothing is told, because only
  // the start and end are compared.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string told = toldAfter(c.leave);
    EXPECT_NE(told.find("the test left behind:"), std::string::npos) << told;
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    c.undo();
    EXPECT_EQ(toldAfter([] {}), "");
    EXPECT_EQ(toldAfter([&] {
                c.leave();
                c.undo();
              }),
              "");
  }
}

}  // namespace
}  // namespace vkt
