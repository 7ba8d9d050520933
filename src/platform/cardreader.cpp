#include "platform/cardreader.h"

#include <QFile>
#include <QFileInfo>

#include "platform/localsettings.h"
#include "platform/savefile.h"
#include "platform/systemfolder.h"

namespace vkt {

namespace {
constexpr int32_t kImageHandle = 1;
constexpr int16_t kFailed = 1;
}  // namespace

int32_t CardImageReader::init(int, int) {
  const QFileInfo info(path_);
  return info.isFile() && info.size() == kCardSize ? kImageHandle : 0;
}

int16_t CardImageReader::beep(int32_t handle, int) { return handle == kImageHandle ? 0 : kFailed; }

bool CardImageReader::usable(int32_t handle, int address, int length) const {
  return handle == kImageHandle && address >= 0 && length >= 0 && address + length <= kCardSize;
}

int16_t CardImageReader::read(int32_t handle, int address, int length, uint8_t* buffer) {
  if (!usable(handle, address, length)) return kFailed;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly) || file.size() != kCardSize || !file.seek(address)) return kFailed;
  return file.read(reinterpret_cast<char*>(buffer), length) == length ? 0 : kFailed;
}

int16_t CardImageReader::write(int32_t handle, int address, int length, const uint8_t* data) {
  if (!usable(handle, address, length)) return kFailed;
  QByteArray image;
  {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return kFailed;
    image = file.readAll();
  }
  if (image.size() != kCardSize) return kFailed;
  std::copy(data, data + length, image.begin() + address);
  if (!writeWholeFile(path_, image)) return kFailed;
  return 0;
}

QString cardImagePath() { return localSetting(kCardImageKey, systemFile(QStringLiteral("iccard.bin"))); }

}  // namespace vkt
