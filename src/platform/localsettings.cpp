#include "platform/localsettings.h"

#include <QFile>
#include <QSettings>

#include "platform/systemfolder.h"

namespace vkt {

QString localSettingsPath() { return systemFile(QStringLiteral("vkt.conf")); }

QString localSetting(const QString& key, const QString& def) {
  QSettings s(localSettingsPath(), QSettings::IniFormat);
  return s.value(key, def).toString();
}

bool setLocalSetting(const QString& key, const QString& value) {
  if (!ensureSystemFolder()) return false;
  const QString path = localSettingsPath();
  {
    QSettings s(path, QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
    if (s.status() != QSettings::NoError) return false;
  }
  // Secrets may be stored here: readable by the owner only.
  return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace vkt
