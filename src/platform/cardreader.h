#pragma once
// The IC-card reader for the instrument's 8 KB serial-EEPROM memory card. The four
// operations the import uses: connect, beep, read a block, write a block. Here the card
// is an image file of 8192 bytes named in the Linux-side settings; no vendor library.
#include <QString>

#include <cstdint>

namespace vkt {

inline constexpr int kCardSize = 8192;

class CardReader {
 public:
  virtual ~CardReader() = default;
  // A reader handle above 0, or 0 when no reader (no card image) is there.
  virtual int32_t init(int port, int baud) = 0;
  // Status 0 on success.
  virtual int16_t beep(int32_t handle, int milliseconds) = 0;
  // Reads `length` bytes from card address `address` into buffer; 0 on success.
  virtual int16_t read(int32_t handle, int address, int length, uint8_t* buffer) = 0;
  // Writes `length` bytes at card address `address`; 0 on success.
  virtual int16_t write(int32_t handle, int address, int length, const uint8_t* data) = 0;
};

// A card image file: exactly 8192 bytes, card address = file offset. Writes go through a
// temporary file and a rename, so a failed write leaves the image as it was.
class CardImageReader : public CardReader {
 public:
  explicit CardImageReader(QString path) : path_(std::move(path)) {}
  int32_t init(int port, int baud) override;
  int16_t beep(int32_t handle, int milliseconds) override;
  int16_t read(int32_t handle, int address, int length, uint8_t* buffer) override;
  int16_t write(int32_t handle, int address, int length, const uint8_t* data) override;
  const QString& path() const { return path_; }

 private:
  bool usable(int32_t handle, int address, int length) const;
  QString path_;
};

// The card image path of the Linux-side settings (key "card/image"), by default
// "iccard.bin" in the system folder.
QString cardImagePath();
inline const QString kCardImageKey = QStringLiteral("card/image");

}  // namespace vkt
