#pragma once
// After each test, what the whole process shares is as it was before the test: no window
// of Qt's left (a dialog whose deferred delete is still pending included), Qt's texts
// untranslated, the default locale, the application font, the environment, the current
// folder, the umask, the file size limit and what a write beyond it does. A test that
// leaves one behind fails, so that no later test in the same process depends on it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <utility>
#include <vector>

#include <sys/resource.h>

extern char** environ;

namespace vkt {

class LeftoverCheck : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    const QWidgetList windows = QApplication::topLevelWidgets();
    windows_ = QSet<QWidget*>(windows.begin(), windows.end());
    shared_ = sharedState();
    environment_ = environment();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    QStringList left;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!windows_.contains(w))
        left << QStringLiteral("a window: %1 \"%2\"%3")
                    .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(),
                         w->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    const QSet<QString> environmentNow = environment();
    for (const QString& e : environmentNow - environment_) left << QStringLiteral("environment: ") + e;
    for (const QString& e : environment_ - environmentNow) left << QStringLiteral("environment no longer: ") + e;
    const Shared now = sharedState();
    for (size_t k = 0; k < now.size() && k < shared_.size(); ++k)
      if (now[k].second != shared_[k].second)
        left << QStringLiteral("%1: %2 (was %3)").arg(now[k].first, now[k].second, shared_[k].second);
    if (!left.isEmpty())
      ADD_FAILURE() << "the test left behind:\n  " << left.join(QStringLiteral("\n  ")).toStdString();
  }

 private:
  // Each shared thing, by name, and its state.
  using Shared = std::vector<std::pair<QString, QString>>;
  static QSet<QString> environment() {
    QSet<QString> variables;
    for (char** e = environ; e && *e; ++e) variables << QString::fromLocal8Bit(*e);
    return variables;
  }
  static Shared sharedState() {
    // The umask as the system reports it (setting it to read it would race other threads).
    QString mask;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
      for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Umask:")) mask = QString::fromLatin1(line.mid(6).trimmed());
    rlimit size{};
    ::getrlimit(RLIMIT_FSIZE, &size);
    struct sigaction beyond {};
    ::sigaction(SIGXFSZ, nullptr, &beyond);
    return {{QStringLiteral("Qt's texts"),
             QCoreApplication::translate("QPlatformTheme", "&No") + QStringLiteral(" / ") + qt_error_string(ENOENT)},
            {QStringLiteral("default locale"), QLocale().name()},
            {QStringLiteral("application font"), QApplication::font().toString()},
            {QStringLiteral("current folder"), QDir::currentPath()},
            {QStringLiteral("umask"), mask},
            {QStringLiteral("file size limit"), QString::number(size.rlim_cur)},
            {QStringLiteral("a write beyond it"), beyond.sa_handler == SIG_IGN   ? QStringLiteral("fails")
                                                  : beyond.sa_handler == SIG_DFL ? QStringLiteral("ends the process")
                                                                                 : QStringLiteral("is handled")}};
  }
  QSet<QWidget*> windows_;
  Shared shared_;
  QSet<QString> environment_;
};

}  // namespace vkt
