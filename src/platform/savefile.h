#pragma once
// Files written whole through a temporary file beside the target and an atomic rename:
// the old file stays as it was unless every byte of the new one reached the disk.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace vkt {

enum class FileAccess {
  Default,    // the permissions the old file had, or the usual ones for a new file
  OwnerOnly,  // readable and writable by the owner only (0600): files that hold passwords
};

// Opens `file` for writing; OwnerOnly restricts the temporary file before anything is
// written into it.
bool openSaveFile(QSaveFile& file, FileAccess access);

// Flushes what is buffered and puts the file in place. On any failure the temporary
// file is removed and false returned.
bool commitSaveFile(QSaveFile& file);

// Writes `data` as the whole content of `path`; `error`, when given, receives the
// reason of a failure.
bool writeWholeFile(const QString& path, const QByteArray& data, FileAccess access = FileAccess::Default,
                    QString* error = nullptr);

}  // namespace vkt
