/*
 * Decides where exported documents are written and how the user gets to them. A documents folder
 * is made sure of, a file name that does not exist yet is chosen, and the written file is opened
 * with the desktop's program, with a message giving its path where needed.
 */
#include "export/documentoutput.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vkt {

QString documentsFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // An empty location or a failed mkpath falls back to the home folder, which is returned without
  // a check.
  if (dir.isEmpty() || !QDir().mkpath(dir)) dir = QDir::homePath();
  return dir;
}

QString newDocumentPath(const QString& folder, const QString& dataFilePath, const QString& extension) {
  // completeBaseName drops only the last suffix, so "a.b.dat" gives the base "a.b".
  QString base = QFileInfo(dataFilePath).completeBaseName();
  if (base.isEmpty()) base = QStringLiteral("未命名");
  const QDir dir(folder);
  QString path = dir.filePath(base + QLatin1Char('.') + extension);
  for (int n = 2; QFileInfo::exists(path); ++n) {
    path = dir.filePath(QStringLiteral("%1(%2).%3").arg(base).arg(n).arg(extension));
  }
  return path;
}

void openWrittenDocument(Form2& f, const QString& path) {
  if (f.desktop->openDocument(path)) return;
  f.prompter.message(QStringLiteral("文件已保存：") + QDir::toNativeSeparators(path),
                     QStringLiteral("系统提示！"), MsgIcon::Information);
}

void confirmWrittenDocument(Form2& f, const QString& path, const QString& text, const QString& title, MsgIcon icon) {
  // The result of opening is ignored here: unlike openWrittenDocument, the message appears whether
  // or not the document opened.
  f.desktop->openDocument(path);
  f.prompter.message(text + QStringLiteral("\n") + QDir::toNativeSeparators(path), title, icon);
}

}  // namespace vkt
