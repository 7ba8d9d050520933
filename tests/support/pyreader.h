#pragma once
// Runs a short Python script with Debian's python3 (python3-docx, python3-openpyxl) to read
// a document back the way other programs do. Tests skip when the modules are missing.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vkt::test {

// True when /usr/bin/python3 imports `module`.
inline bool pythonHas(const QString& module) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ") + module});
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs `script` with the given arguments; its standard output as UTF-8, or "ERROR: ..."
inline QString runPython(const QString& script, const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
  if (!p.waitForFinished(60000)) return QStringLiteral("ERROR: timeout");
  if (p.exitCode() != 0) return QStringLiteral("ERROR: ") + QString::fromUtf8(p.readAllStandardError());
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace vkt::test
