#pragma once
// What the fuzz targets share: a private folder, the input written to a file in it, and
// a prompter that names that file in every file dialog and answers every question No.
#include <QString>
#include <QTemporaryDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

#include "platform/prompter.h"

namespace vkt::fuzz {

class FilePrompter : public Prompter {
 public:
  QString path;
  void message(const QString&, const QString&, MsgIcon) override {}
  MsgAnswer askYesNo(const QString&, const QString&, MsgIcon, bool) override { return MsgAnswer::No; }
  QString openFileName(const QString&, const QString&, int, const QString&) override { return path; }
  QString saveFileName(const QString&, const QString&, int, const QString&) override { return {}; }
};

// Writes the input to `name` in a folder that lives as long as the process.
inline QString inputFile(const uint8_t* data, size_t size, const char* name) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write(reinterpret_cast<const char*>(data), qint64(size));
  return path;
}

}  // namespace vkt::fuzz
