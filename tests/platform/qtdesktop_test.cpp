// Showing a document through the desktop's opener: the opener's exit status is the answer,
// and the window goes on while the opener runs.
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/qtdesktop.h"

namespace vkt {
namespace {

// An executable shell script standing in for xdg-open.
QString writeOpener(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write("#!/bin/sh\n" + body + "\n");
  f.close();
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  return path;
}

// An empty file of that name in `dir`; empty when it cannot be made.
QString emptyFile(const QTemporaryDir& dir, const char* name) {
  const QString path = dir.filePath(QString::fromUtf8(name));
  QFile file(path);
  return file.open(QIODevice::WriteOnly) ? path : QString();
}

// Runs the event loop until `answer` is set or a minute has passed.
bool waitForAnswer(const std::optional<bool>& answer) {
  QDeadlineTimer deadline(60000);
  while (!answer && !deadline.hasExpired()) QTest::qWait(10);
  return answer.has_value();
}

TEST(QtDesktopOpener, AnswersByTheOpenersExitStatus) {
  QTemporaryDir dir;
  const QString help = emptyFile(dir, "vkt60.html");
  ASSERT_FALSE(help.isEmpty());
  const struct {
    const char* name;
    QString opener;
    QString path;
    bool shown;
  } cases[] = {
      {"shown", writeOpener(dir, "shows", "[ -f \"$1\" ] && exit 0; exit 2"), help, true},
      {"no program for the file", writeOpener(dir, "noprogram", "exit 3"), help, false},
      {"the program failed", writeOpener(dir, "fails", "exit 4"), help, false},
      {"opener killed", writeOpener(dir, "killed", "kill -9 $$"), help, false},
      {"opener missing", dir.filePath(QStringLiteral("no-such-opener")), help, false},
      {"file missing", writeOpener(dir, "shows2", "exit 0"), dir.filePath(QStringLiteral("none.html")), false},
  };
  for (const auto& c : cases) {
    QtDesktop desktop;
    desktop.setOpener(c.opener);
    std::optional<bool> answer;
    int answers = 0;
    desktop.showDocument(c.path, [&](bool shown) {
      answer = shown;
      ++answers;
    });
    ASSERT_TRUE(waitForAnswer(answer)) << c.name;
    EXPECT_EQ(*answer, c.shown) << c.name;
    QTest::qWait(20);  // a second answer would come in here
    EXPECT_EQ(answers, 1) << c.name;
  }
}

TEST(QtDesktopOpener, TheWindowGoesOnWhileTheOpenerRuns) {
  QTemporaryDir dir;
  const QString help = emptyFile(dir, "vkt60.html");
  ASSERT_FALSE(help.isEmpty());
  // The opener ends (finding no program) only once the test lets it.
  const QString go = dir.filePath(QStringLiteral("go"));
  QtDesktop desktop;
  desktop.setOpener(writeOpener(dir, "waits", "while [ ! -e \"" + go.toUtf8() + "\" ]; do sleep 0.02; done; exit 3"));
  std::optional<bool> answer;
  desktop.showDocument(help, [&](bool shown) { answer = shown; });
  EXPECT_FALSE(answer.has_value());
  QTest::qWait(50);
  EXPECT_FALSE(answer.has_value());
  QFile started(go);
  ASSERT_TRUE(started.open(QIODevice::WriteOnly));
  started.close();
  ASSERT_TRUE(waitForAnswer(answer));
  EXPECT_FALSE(*answer);
}

}  // namespace
}  // namespace vkt
