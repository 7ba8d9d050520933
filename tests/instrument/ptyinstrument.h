#pragma once
// A pseudo-terminal pair with a simulated field instrument on the master side: it reads
// the 12 command bytes the program sends and answers with a reply, in chunks.
#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

namespace vkt {

// CPU time the calling thread has used, in milliseconds.
inline double threadCpuMs() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// A reply frame: load word A, load word B, gauges 1# to 8#.
inline QByteArray replyFrame(int16_t loadA, int16_t loadB, std::initializer_list<int16_t> gauges, int size = 31) {
  QByteArray b(size, '\0');
  auto put = [&](int at, int16_t v) {
    if (at + 1 >= size) return;
    b[at] = char(uint16_t(v) & 0xFF);
    b[at + 1] = char(uint16_t(v) >> 8);
  };
  put(1, loadA);
  put(3, loadB);
  int g = 0;
  for (int16_t v : gauges) put(5 + 2 * g++, v);
  return b;
}

class PtyInstrument {
 public:
  PtyInstrument() {
    termios raw{};
    cfmakeraw(&raw);
    char name[128] = {};
    int master = -1;
    ok_ = openpty(&master, &slave_, name, &raw, nullptr) == 0;
    master_ = master;
    slavePath_ = QString::fromLatin1(name);
  }
  ~PtyInstrument() {
    stop();
    if (master_ >= 0) ::close(master_.exchange(-1));
    if (slave_ >= 0) ::close(slave_);
  }
  bool ok() const { return ok_; }
  QString slavePath() const { return slavePath_; }

  // Starts the instrument: for each command frame received, answers `reply` split into
  // chunks of `chunk` bytes with a pause between them.
  void start(QByteArray reply, int chunk, std::chrono::milliseconds pause = std::chrono::milliseconds(5)) {
    running_ = true;
    thread_ = std::thread([this, reply, chunk, pause] {
      QByteArray command;
      while (running_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        char buf[64];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) continue;
        command.append(buf, int(n));
        while (command.size() >= 12) {
          {
            std::lock_guard<std::mutex> lock(mutex_);
            frames_.push_back(command.left(12));
          }
          command.remove(0, 12);
          for (int at = 0; at < reply.size(); at += chunk) {
            send(reply.mid(at, chunk));
            std::this_thread::sleep_for(pause);
          }
        }
      }
    });
  }
  // Starts an instrument that answers the first command frame with the first `bytes`
  // bytes of `reply` and then goes away (its end of the pair is closed: a hang-up).
  void startHangingUp(QByteArray reply, int bytes) {
    startAfterRequest([reply, bytes](PtyInstrument& p) {
      p.send(reply.left(bytes));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      p.hangUp();
    });
  }
  // Starts an instrument that waits for the first command frame and then runs `answer`
  // on its own thread; the answer may send, flood and hang up, and ends when running()
  // turns false.
  void startAfterRequest(std::function<void(PtyInstrument&)> answer) {
    running_ = true;
    thread_ = std::thread([this, answer = std::move(answer)] {
      QByteArray command;
      while (running_ && command.size() < 12) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        char buf[64];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) command.append(buf, int(n));
      }
      if (command.size() < 12) return;
      // Set before the frame is recorded: whoever has seen the frame sees an answer that
      // lasts (a flood) running.
      answering_ = true;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        frames_.push_back(command.left(12));
      }
      answer(*this);
      answering_ = false;
    });
  }
  bool running() const { return running_; }
  // True while the answer of startAfterRequest runs.
  bool answering() const { return answering_; }
  // Closes the instrument's end of the pair: the program sees a hang-up.
  void hangUp() {
    const int fd = master_.exchange(-1);
    if (fd >= 0) ::close(fd);
  }
  // Writes `chunk` over and over until stopped, as fast as the line takes it, never
  // blocking for long on a full line; returns the bytes written.
  qint64 flood(const QByteArray& chunk) {
    qint64 total = 0;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    while (running_) {
      pollfd p{master_, POLLOUT, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = 0;
      while ((n = ::write(master_, chunk.constData(), size_t(chunk.size()))) > 0) total += n;
    }
    return total;
  }
  void stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }
  // Drops what the instrument sent and the program has not read yet: the line is quiet
  // at once, however far behind the program is.
  void dropUnread() { ::tcflush(slave_, TCIFLUSH); }
  // Writes bytes to the program outside any answer.
  void send(const QByteArray& bytes) {
    const ssize_t n = ::write(master_, bytes.constData(), size_t(bytes.size()));
    (void)n;
  }
  std::vector<QByteArray> frames() {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
  }

 private:
  std::atomic<int> master_{-1};
  int slave_ = -1;  // kept open for the whole test, or the first read fails
  bool ok_ = false;
  QString slavePath_;
  std::atomic<bool> running_{false};
  std::atomic<bool> answering_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<QByteArray> frames_;
};

}  // namespace vkt
