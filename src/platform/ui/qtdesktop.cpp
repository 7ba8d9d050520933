/*
 * Implements the desktop services with Qt: it looks for a printer that is not in error, opens
 * files through QDesktopServices or an opener program whose exit status is reported later through
 * a callback, and starts the first printer-settings program it finds on the PATH. In showDocument
 * the callback runs at most once, from the process's finished signal or from its failure to start,
 * and only while receiver_ is alive.
 */
#include "platform/ui/qtdesktop.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <utility>

namespace vkt {

// Answers true at the first listed printer that is valid and not in error; an empty list gives
// false.
bool QtDesktop::hasUsablePrinter() {
  for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
    if (!p.isNull() && p.state() != QPrinter::Error) return true;
  return false;
}

bool QtDesktop::openDocument(const QString& path) {
  if (!QFileInfo::exists(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtDesktop::showDocument(const QString& path, std::function<void(bool shown)> done) {
  if (!QFileInfo::exists(path)) {
    done(false);
    return;
  }
  // A program given to setOpener takes precedence over xdg-open looked up on the PATH.
  const QString opener = opener_.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : opener_;
  if (opener.isEmpty()) {
    // Without an opener the answer comes at once from QDesktopServices.
    done(openDocument(path));
    return;
  }
  // The opener may run as long as the program that shows the file (a browser started in
  // the foreground): it is waited for through the event loop, its output goes where the
  // program's own goes, and it reads nothing.
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({path});
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  // Shared so both connected lambdas hold the same callback; the exchange below empties it, so a
  // second signal from the same process calls nothing.
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
  auto finish = [process, answer](bool shown) {
    // Disconnecting stops further signals, and deleteLater is used because this runs inside one of
    // the process's own signals.
    process->disconnect();
    process->deleteLater();
    if (*answer) std::exchange(*answer, nullptr)(shown);
  };
  QObject::connect(process, &QProcess::finished, receiver_.get(),
                   [finish](int code, QProcess::ExitStatus status) { finish(status == QProcess::NormalExit && code == 0); });
  QObject::connect(process, &QProcess::errorOccurred, receiver_.get(), [finish](QProcess::ProcessError error) {
    // Only a failure to start answers here; other errors leave the answer to the finished signal.
    if (error == QProcess::FailedToStart) finish(false);
  });
  process->start();
}

bool QtDesktop::startPrinterSettings() {
  // Known printer-settings programs, each with its fixed argument list.
  const struct {
    const char* name;
    QStringList args;
  } programs[] = {{"system-config-printer", {}}, {"gnome-control-center", {QStringLiteral("printers")}}};
  for (const auto& p : programs) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(p.name));
    // A program that is found but fails to start moves on to the next candidate.
    if (!program.isEmpty() && QProcess::startDetached(program, p.args)) return true;
  }
  return false;
}

// Qt override cursors stack, so each call with true needs a matching call with false.
void QtDesktop::setWaitCursor(bool on) {
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

QString QtDesktop::programFolder() const { return QCoreApplication::applicationDirPath(); }

}  // namespace vkt
