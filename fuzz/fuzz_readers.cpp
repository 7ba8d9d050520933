// Fuzzes the data-file open (format decision, read, header repairs) and the settings reader.
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

#include "records/opendatafile.h"
#include "records/recordfile.h"
#include "records/settingsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Both live for the process, so each run overwrites the same two files and reads into the same
  // workspace.
  static QTemporaryDir dir;
  static auto ws = std::make_unique<vkt::Workspace>();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const char* name : {"f.zph", "f.wrm"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly)) return 0;
      file.write(bytes);
    }
    // The decision sees at most the first 933 bytes; the settings reader runs on every input.
    const vkt::FormatDecision d = vkt::decideFormat(bytes.size(), path, bytes.left(3 * 311));
    if (d.recognised) {
      vkt::readDataFile(*ws, path, bytes.size(), d);
      vkt::restoreFromHeaderRows(*ws);
    }
    vkt::readSettingsFile(*ws, path);
  }
  return 0;
}
