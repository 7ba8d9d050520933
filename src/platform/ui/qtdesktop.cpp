#include "platform/ui/qtdesktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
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
  // Known printer-settings programs, each started without arguments.
  for (const char* name : {"system-config-printer", "gnome-control-center"}) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty()) continue;
    const QStringList args = QString::fromLatin1(name) == QLatin1String("gnome-control-center")
                                 ? QStringList{QStringLiteral("printers")}
                                 : QStringList{};
    if (QProcess::startDetached(program, args)) return true;
  }
  return false;
}

QString QtDesktop::programFolder() const { return QCoreApplication::applicationDirPath(); }

}  // namespace vkt
