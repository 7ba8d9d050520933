#include "records/settingsfile.h"

#include <QFile>

#include "platform/gbk.h"
#include "platform/passwordhash.h"
#include "platform/savefile.h"
#include "platform/systemfolder.h"

namespace vkt {

bool readSettingsFile(RecordState& rs, const QString& path, Prompter* report) {
  QFile file(path);
  const OwnFile opened = openOwnFile(file);
  if (opened == OwnFile::NotRegular) reportNotRegularFile(report, path);
  if (opened != OwnFile::Opened) return false;
  // Read at most the 89 records; anything behind them is ignored.
  const QByteArray data = file.read(qint64(kSettingsCount) * kSettingsRecordSize);
  for (int k = 0; k < kSettingsCount; ++k) {
    const qint64 at = qint64(k) * kSettingsRecordSize;
    if (at + 2 > data.size()) {
      rs.settings[size_t(k)].clear();
      continue;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    int n = p[0] | (p[1] << 8);
    // A length that does not fit the record or the file is cut to what is there.
    n = int(std::min<qint64>({qint64(n), qint64(kSettingsTextMax), data.size() - at - 2}));
    rs.settings[size_t(k)] = fromGbk(data.constData() + at + 2, n);
  }
  return true;
}

void hashPlainPasswords(RecordState& rs) {
  for (int e : {83, 84}) {
    QString& s = rs.settings[size_t(e)];
    if (!s.isEmpty() && !isPasswordHash(s)) s = hashPassword(s);
  }
}

bool writeSettingsFile(RecordState& rs, const QString& path) {
  hashPlainPasswords(rs);
  if (isNotRegularFile(path)) return false;
  // Every record whole, its text padded with zero bytes: no former text of an entry (a
  // cleared password) survives behind a shorter one.
  QByteArray data(kSettingsCount * kSettingsRecordSize, '\0');
  for (int k = 0; k < kSettingsCount; ++k) {
    const QByteArray text = toGbk(rs.settings[size_t(k)], kSettingsTextMax);
    char* p = data.data() + k * kSettingsRecordSize;
    p[0] = char(text.size() & 0xFF);
    p[1] = char((text.size() >> 8) & 0xFF);
    std::copy(text.begin(), text.end(), p + 2);
  }
  // The file will hold passwords: readable by its owner only.
  return writeWholeFile(path, data, FileAccess::OwnerOnly);
}

bool readSettingsFile(RecordState& rs, Prompter* report) {
  return readSettingsFile(rs, systemFile(kSettingsFileName), report);
}

bool writeSettingsFile(RecordState& rs) {
  ensureSystemFolder();
  return writeSettingsFile(rs, systemFile(kSettingsFileName));
}

bool storeSettingsFile(Prompter& prompter, RecordState& rs) {
  if (writeSettingsFile(rs)) return true;
  prompter.message(kSettingsSaveFailedText, kTitleWarning, MsgIcon::Exclamation);
  return false;
}

}  // namespace vkt
