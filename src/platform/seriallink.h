#pragma once
// The serial link to the field instrument: line settings in the form "9600,n,8,1", a
// receive threshold (a block is handed over only when at least that many bytes wait, at
// most 31 at a time), emptying both buffers before a send, the RTS line. The real link
// is a QSerialPort on the device named in the Linux-side settings.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSerialPort;

namespace vkt {

inline constexpr int kMaxReceiveBlock = 31;

// The parts of a line-settings text ("9600,n,8,1").
struct LineSettings {
  int baud = 9600;
  char parity = 'n';  // n, e, o, m, s
  int dataBits = 8;
  int stopBits = 1;  // 1 or 2 (1.5 is taken as 2)
};
std::optional<LineSettings> parseLineSettings(const QString& text);

class SerialLink {
 public:
  virtual ~SerialLink() = default;
  // False when the text is not a line setting; an open port takes the new settings at once.
  virtual bool setSettings(const QString& lineSettings) = 0;
  virtual QString settings() const = 0;
  virtual bool isOpen() const = 0;
  // Opens the port; false (with errorText()) when the device cannot be opened.
  virtual bool open() = 0;
  virtual QString errorText() const = 0;
  // Bytes that must wait before a block is handed over; 0 hands nothing over.
  virtual void setReceiveThreshold(int bytes) = 0;
  virtual int receiveThreshold() const = 0;
  // Requests the RTS line; a port that refuses it (a pseudo-terminal) is tolerated.
  virtual void setRts(bool on) = 0;
  // Drops whatever the receive buffer holds, and what the transmit buffer still holds.
  virtual void discardInput() = 0;
  virtual void discardOutput() = 0;
  // Writes the bytes in one piece; false when the port is not open or the write fails.
  virtual bool write(const QByteArray& bytes) = 0;

  // Receives each block of threshold..31 bytes.
  std::function<void(const QByteArray&)> onReceive = [](const QByteArray&) {};
  // Told once when an open port fails for good (the device went away, a read or write
  // error): the port is closed by then, so nothing polls a dead device.
  std::function<void()> onHangUp = [] {};
};

// A link with no port behind it: it never opens (tests and start-up before a port).
class NoSerialLink : public SerialLink {
 public:
  bool setSettings(const QString& s) override {
    if (!parseLineSettings(s)) return false;
    settings_ = s;
    return true;
  }
  QString settings() const override { return settings_; }
  bool isOpen() const override { return false; }
  bool open() override { return false; }
  QString errorText() const override { return QStringLiteral("no serial port"); }
  void setReceiveThreshold(int bytes) override { threshold_ = bytes; }
  int receiveThreshold() const override { return threshold_; }
  void setRts(bool) override {}
  void discardInput() override {}
  void discardOutput() override {}
  bool write(const QByteArray&) override { return false; }

 private:
  QString settings_ = QStringLiteral("9600,n,8,1");
  int threshold_ = 0;
};

// The serial device of the Linux-side settings (key "serial/device", default /dev/ttyUSB0).
inline const QString kSerialDeviceKey = QStringLiteral("serial/device");
inline const QString kDefaultSerialDevice = QStringLiteral("/dev/ttyUSB0");
QString serialDevicePath();

// The link over QSerialPort. `devicePath` is read when the port is opened.
class QtSerialLink : public QObject, public SerialLink {
 public:
  explicit QtSerialLink(std::function<QString()> devicePath = serialDevicePath, QObject* parent = nullptr);
  ~QtSerialLink() override;

  bool setSettings(const QString& lineSettings) override;
  QString settings() const override { return settings_; }
  bool isOpen() const override;
  bool open() override;
  QString errorText() const override { return error_; }
  void setReceiveThreshold(int bytes) override;
  int receiveThreshold() const override { return threshold_; }
  void setRts(bool on) override;
  void discardInput() override;
  void discardOutput() override;
  bool write(const QByteArray& bytes) override;

 private:
  bool apply(const LineSettings& s);
  void handOver();
  void portFailed(int error);

  std::function<QString()> devicePath_;
  std::unique_ptr<QSerialPort> port_;
  QString settings_ = QStringLiteral("9600,n,8,1");
  QString error_;
  int threshold_ = 0;
  bool hangUpPending_ = false;
};

}  // namespace vkt
