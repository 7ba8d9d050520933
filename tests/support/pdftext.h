#pragma once
// The text of a PDF file as pdftotext reads it, blanks and line ends folded to one blank.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace vkt::testing {

inline bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

inline QString pdfTextSimplified(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(20000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

}  // namespace vkt::testing
