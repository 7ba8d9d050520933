#pragma once
// A serial link for tests: opens on demand, records settings, thresholds and writes.
#include <QByteArray>
#include <QString>

#include <vector>

#include "platform/seriallink.h"

namespace vkt {

class FakeSerialLink : public NoSerialLink {
 public:
  bool opens = true;
  bool open_ = false;
  bool rts = false;
  int discards = 0;
  std::vector<QByteArray> written;

  bool isOpen() const override { return open_; }
  bool open() override { return open_ = opens; }
  void setRts(bool on) override { rts = on; }
  void discardInput() override { ++discards; }
  bool write(const QByteArray& bytes) override {
    if (!open_) return false;
    written.push_back(bytes);
    return true;
  }
};

}  // namespace vkt
