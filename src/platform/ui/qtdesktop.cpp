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

namespace vkt {

bool QtDesktop::hasUsablePrinter() {
  for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
    if (!p.isNull() && p.state() != QPrinter::Error) return true;
  return false;
}

bool QtDesktop::openDocument(const QString& path) {
  if (!QFileInfo::exists(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::startPrinterSettings() {
  // Known printer-settings programs, each with its fixed argument list.
  const struct {
    const char* name;
    QStringList args;
  } programs[] = {{"system-config-printer", {}}, {"gnome-control-center", {QStringLiteral("printers")}}};
  for (const auto& p : programs) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(p.name));
    if (!program.isEmpty() && QProcess::startDetached(program, p.args)) return true;
  }
  return false;
}

void QtDesktop::setWaitCursor(bool on) {
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

QString QtDesktop::programFolder() const { return QCoreApplication::applicationDirPath(); }

}  // namespace vkt
