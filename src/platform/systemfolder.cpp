#include "platform/systemfolder.h"

#include <QDir>

namespace vkt {

QString systemFolder() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.config";
  return base + "/vkt";
}

QString systemFile(const QString& name) { return systemFolder() + "/" + name; }

bool ensureSystemFolder() { return QDir().mkpath(systemFolder()); }

}  // namespace vkt
