#pragma once
// Documents written through a private temporary file get the permissions a newly created
// file would get (0666 less the umask), not the temporary file's owner-only mode.
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace vkt {

inline void applyUmaskPermissions(const QString& path) {
  const mode_t mask = umask(0);
  umask(mask);
  ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
}

}  // namespace vkt
