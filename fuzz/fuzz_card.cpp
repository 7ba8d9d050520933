// Fuzzes the IC-card import: the input is the card's memory (8192 bytes, cut or padded
// with 0xFF as an erased card reads), imported through the card dialog's connect and read
// commands into the record table, which is then shown.
#include <cstring>

#include "fuzzsupport.h"
#include "instrument/iccardimport.h"

namespace {

class MemoryCard : public vkt::CardReader {
 public:
  uint8_t bytes[vkt::kCardSize];
  int32_t init(int, int) override { return 1; }
  int16_t beep(int32_t, int) override { return 0; }
  int16_t read(int32_t, int address, int length, uint8_t* buffer) override {
    if (address < 0 || length < 0 || address + length > vkt::kCardSize) return 1;
    std::memcpy(buffer, bytes + address, size_t(length));
    return 0;
  }
  int16_t write(int32_t, int address, int length, const uint8_t* data) override {
    if (address < 0 || length < 0 || address + length > vkt::kCardSize) return 1;
    std::memcpy(bytes + address, data, size_t(length));
    return 0;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vkt::fuzz::ensureApplication("fuzz_card");
  static vkt::fuzz::Window w;
  static MemoryCard card;
  std::memset(card.bytes, 0xFF, sizeof card.bytes);
  std::memcpy(card.bytes, data, std::min(size, sizeof card.bytes));
  vkt::FrmAT24C64 dialog(card);
  dialog.Command2_Click(w.f);
  dialog.ComRead_Click(w.f);
  w.readGrid();
  return 0;
}
