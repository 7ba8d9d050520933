#pragma once
// Files written whole through a temporary file beside the target and an atomic rename:
// the old file stays as it was unless every byte of the new one reached the disk. The
// temporary file has no name until it is put in place (where the file system allows, as
// ext4, xfs, btrfs and tmpfs do), so a killed program leaves nothing behind; it is synced
// to the disk before.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace vkt {

enum class FileAccess {
  Default,    // the permissions the old file had, or the usual ones for a new file
  OwnerOnly,  // readable and writable by the owner only (0600): files that hold passwords
};

// Opens `file` for writing; OwnerOnly restricts the temporary file before anything is
// written into it. A file written in one piece is best opened with QIODevice::Unbuffered
// added: its writes then report a full disk with the cause (a failed flush of the
// buffer reports none).
bool openSaveFile(QSaveFile& file, FileAccess access, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Flushes what is buffered and puts the file in place. On any failure the temporary
// file is removed and false returned; `error`, when given, receives the reason (read
// before the temporary file is cancelled, which would replace it).
bool commitSaveFile(QSaveFile& file, QString* error = nullptr);

// Writes every byte of `data` into `file`, going on after a short write so that a full
// disk shows as an error with its cause (a single short write sets none). False on error.
bool writeAll(QIODevice& file, const QByteArray& data);

// Writes `data` as the whole content of `path`; `error`, when given, receives the
// reason of a failure.
bool writeWholeFile(const QString& path, const QByteArray& data, FileAccess access = FileAccess::Default,
                    QString* error = nullptr);

// Writes the whole content of `path` through `write`, for libraries that open a file by
// name: `write` receives a name of the open temporary file (/proc/self/fd/N), writes it
// whole and returns true, or false to leave the old file as it was. `error`, when given,
// receives the reason of a failure: for one inside `write`, the system's error that the
// library's last call left (errno, as "No space left on device"), else empty.
bool writeFileThrough(const QString& path, const std::function<bool(const QString& scratch)>& write,
                      FileAccess access = FileAccess::Default, QString* error = nullptr);

// The message of a file that could not be written: "写文件失败 PATH", followed by ": cause"
// when the cause is known.
QString writeFailedMessage(const QString& path, const QString& cause);
// A command's own failure message ("文件保存失败！") with writeFailedMessage() as its second
// line, so that the user learns which file failed and why.
QString saveFailedMessage(const QString& message, const QString& path, const QString& cause);

}  // namespace vkt
