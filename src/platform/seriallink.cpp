/*
 * Puts a parsed line-settings text onto a QSerialPort behind the SerialLink interface. The
 * constructor routes the port's readyRead to handOver() and its errorOccurred to portFailed(). The
 * settings text is kept in settings_ and applied again each time open() succeeds. handOver()
 * passes blocks to onReceive only once threshold_ bytes wait. portFailed() closes a failed port
 * through a queued call and then tells onHangUp.
 */
#include "platform/seriallink.h"

#include <QSerialPort>
#include <QStringList>

#include "platform/localsettings.h"

namespace vkt {

// Exactly four comma-separated fields, each trimmed: " 9600 , E , 7 , 1.5" gives baud 9600, parity
// 'e', 7 data bits and stop bits 2. Another field count, a baud of zero or less, data bits outside
// 5..8 or other stop text gives nullopt.
std::optional<LineSettings> parseLineSettings(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 4) return std::nullopt;
  LineSettings s;
  bool ok = false;
  s.baud = parts[0].trimmed().toInt(&ok);
  if (!ok || s.baud <= 0) return std::nullopt;
  const QString parity = parts[1].trimmed().toLower();
  // The size check matters because contains() also accepts a run such as "ne"; only a single
  // letter of n, e, o, m or s passes.
  if (parity.size() != 1 || !QStringLiteral("neoms").contains(parity)) return std::nullopt;
  s.parity = char(parity.at(0).unicode());
  s.dataBits = parts[2].trimmed().toInt(&ok);
  if (!ok || s.dataBits < 5 || s.dataBits > 8) return std::nullopt;
  const QString stop = parts[3].trimmed();
  if (stop == QLatin1String("1"))
    s.stopBits = 1;
  else if (stop == QLatin1String("2") || stop == QLatin1String("1.5"))
    s.stopBits = 2;
  else
    return std::nullopt;
  return s;
}

QString serialDevicePath() { return localSetting(kSerialDeviceKey, kDefaultSerialDevice); }

QtSerialLink::QtSerialLink(std::function<QString()> devicePath, QObject* parent)
    : QObject(parent), devicePath_(std::move(devicePath)), port_(std::make_unique<QSerialPort>()) {
  QObject::connect(port_.get(), &QSerialPort::readyRead, this, [this] { handOver(); });
  QObject::connect(port_.get(), &QSerialPort::errorOccurred, this,
                   [this](QSerialPort::SerialPortError e) { portFailed(int(e)); });
}

QtSerialLink::~QtSerialLink() = default;

// Every setter is tried even after an earlier one failed, and the result is true only when all
// succeeded; 'n' and any other letter fall to NoParity.
bool QtSerialLink::apply(const LineSettings& s) {
  QSerialPort& p = *port_;
  bool ok = p.setBaudRate(s.baud);
  ok = p.setDataBits(QSerialPort::DataBits(s.dataBits)) && ok;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  switch (s.parity) {
    case 'e': parity = QSerialPort::EvenParity; break;
    case 'o': parity = QSerialPort::OddParity; break;
    case 'm': parity = QSerialPort::MarkParity; break;
    case 's': parity = QSerialPort::SpaceParity; break;
    default: break;
  }
  ok = p.setParity(parity) && ok;
  ok = p.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) && ok;
  ok = p.setFlowControl(QSerialPort::NoFlowControl) && ok;
  return ok;
}

bool QtSerialLink::setSettings(const QString& lineSettings) {
  const auto s = parseLineSettings(lineSettings);
  if (!s) return false;
  // Stored before applying, so that a later open() applies the same text again.
  settings_ = lineSettings;
  // A pseudo-terminal ignores the speed; a refused setting is not fatal to the link.
  apply(*s);
  return true;
}

bool QtSerialLink::isOpen() const { return port_->isOpen(); }

bool QtSerialLink::open() {
  if (port_->isOpen()) return true;
  const QString device = devicePath_();
  port_->setPortName(device);
  if (!port_->open(QIODevice::ReadWrite)) {
    error_ = device + QStringLiteral(": ") + port_->errorString();
    return false;
  }
  error_.clear();
  // The error state a refused setting may leave is cleared, so that the port starts without one.
  if (const auto s = parseLineSettings(settings_)) apply(*s);
  port_->clearError();
  return true;
}

void QtSerialLink::setReceiveThreshold(int bytes) {
  threshold_ = bytes;
  // Called at once, so bytes already waiting that meet a lowered threshold go out without waiting
  // for the next readyRead.
  handOver();
}

void QtSerialLink::setRts(bool on) {
  if (!port_->isOpen()) return;
  if (!port_->setRequestToSend(on)) port_->clearError();  // refused by pseudo-terminals
}

void QtSerialLink::discardInput() {
  if (!port_->isOpen()) return;
  port_->clear(QSerialPort::Input);
  port_->readAll();
}

void QtSerialLink::discardOutput() {
  if (port_->isOpen()) port_->clear(QSerialPort::Output);
}

bool QtSerialLink::write(const QByteArray& bytes) {
  if (!port_->isOpen()) return false;
  // A short write counts as failure; the flush pushes the bytes out now rather than when control
  // returns to the event loop.
  if (port_->write(bytes) != bytes.size()) return false;
  port_->flush();
  return true;
}

void QtSerialLink::portFailed(int error) {
  // A read, write or resource error on an open port means the far end is gone: the
  // device stays readable with nothing to read, so it is closed at once (the queued
  // close lets the port's own notifier return first). Refused settings are not fatal.
  const auto e = QSerialPort::SerialPortError(error);
  if (!port_->isOpen() || (e != QSerialPort::ResourceError && e != QSerialPort::ReadError &&
                           e != QSerialPort::WriteError))
    return;
  // Several errors from one failure queue a single close.
  if (hangUpPending_) return;
  hangUpPending_ = true;
  error_ = port_->portName() + QStringLiteral(": ") + port_->errorString();
  QMetaObject::invokeMethod(
      this,
      [this] {
        hangUpPending_ = false;
        if (!port_->isOpen()) return;
        port_->close();
        port_->clearError();
        onHangUp();
      },
      Qt::QueuedConnection);
}

void QtSerialLink::handOver() {
  if (threshold_ <= 0 || !port_->isOpen()) return;
  // A block is handed over only when the threshold is reached; the rest waits.
  while (port_->isOpen() && port_->bytesAvailable() >= threshold_) {
    const QByteArray block = port_->read(kMaxReceiveBlock);
    if (block.isEmpty()) break;
    onReceive(block);
  }
}

}  // namespace vkt
