/*
 * Implements the card reader over an image file: handle 1 stands for a usable image. Each read and
 * write reopens the file and checks again that it is exactly kCardSize bytes. A write reads the
 * whole image, patches the bytes in memory and hands the whole image to writeWholeFile.
 */
#include "platform/cardreader.h"

#include <QFile>

#include "platform/localsettings.h"
#include "platform/savefile.h"
#include "platform/systemfolder.h"

namespace vkt {

namespace {
constexpr int32_t kImageHandle = 1;
constexpr int16_t kFailed = 1;
}  // namespace

int32_t CardImageReader::init(int, int) {
  // Only a regular file of the card's size is a card; a pipe in its place is no reader.
  QFile file(path_);
  // The handle is 1 only when the file opens and has exactly the card's size; anything else gives
  // 0.
  return openOwnFile(file) == OwnFile::Opened && file.size() == kCardSize ? kImageHandle : 0;
}

int16_t CardImageReader::beep(int32_t handle, int) { return handle == kImageHandle ? 0 : kFailed; }

bool CardImageReader::usable(int32_t handle, int address, int length) const {
  // The block must end at or before the card's end: address 8000 with length 192 ends at 8192 and
  // passes, while length 193 fails.
  return handle == kImageHandle && address >= 0 && length >= 0 && address + length <= kCardSize;
}

int16_t CardImageReader::read(int32_t handle, int address, int length, uint8_t* buffer) {
  if (!usable(handle, address, length)) return kFailed;
  QFile file(path_);
  if (openOwnFile(file) != OwnFile::Opened || file.size() != kCardSize || !file.seek(address)) return kFailed;
  return file.read(reinterpret_cast<char*>(buffer), length) == length ? 0 : kFailed;
}

int16_t CardImageReader::write(int32_t handle, int address, int length, const uint8_t* data) {
  if (!usable(handle, address, length)) return kFailed;
  QByteArray image;
  {
    QFile file(path_);
    if (openOwnFile(file) != OwnFile::Opened) return kFailed;
    image = file.readAll();
  }
  if (image.size() != kCardSize) return kFailed;
  // The size check above and usable() keep address + length within the image before copying.
  std::copy(data, data + length, image.begin() + address);
  if (!writeWholeFile(path_, image)) return kFailed;
  return 0;
}

QString cardImagePath() { return localSetting(kCardImageKey, systemFile(QStringLiteral("iccard.bin"))); }

}  // namespace vkt
