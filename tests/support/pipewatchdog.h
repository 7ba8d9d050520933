#pragma once
// Watches a named pipe that code under test must refuse without waiting for a writer. A
// reader blocked in open() on the pipe waits for a writer forever: should the watched code
// not be through after a generous guard time, the watchdog opens the pipe's writing end
// (again and again, until the code is through), which lets such a reader go on, and
// records that it had to. The guard only keeps a faulty reader from hanging the tests:
// however slow the machine, a reader that never blocks is never opened against, as the
// watchdog waits for the code to be through rather than for a time.
//
//   PipeWatchdog watchdog(fifoPath);
//   codeThatMustNotBlock();
//   EXPECT_FALSE(watchdog.through());  // true: a reader waited for a writer
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vkt {

class PipeWatchdog {
 public:
  explicit PipeWatchdog(const QString& pipe, std::chrono::milliseconds guard = std::chrono::seconds(60))
      : path_(QFile::encodeName(pipe)) {
    thread_ = std::thread([this, guard] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (done_changed_.wait_for(lock, guard, [this] { return done_; })) return;
      // Still not through: a reader may wait for a writer. Only a reader that has the pipe
      // open (or waits in open) lets a non-blocking writer's open succeed.
      while (!done_) {
        lock.unlock();
        const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        lock.lock();
        if (fd >= 0) hadToOpen_ = true;
        done_changed_.wait_for(lock, std::chrono::milliseconds(10), [this] { return done_; });
      }
    });
  }
  ~PipeWatchdog() { through(); }
  PipeWatchdog(const PipeWatchdog&) = delete;
  PipeWatchdog& operator=(const PipeWatchdog&) = delete;

  // Tells the watchdog that the watched code is through and stops it; true when it had to
  // open the pipe's writing end for a reader that was still not through after the guard.
  bool through() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    return hadToOpen_;
  }

 private:
  QByteArray path_;
  std::mutex mutex_;
  std::condition_variable done_changed_;
  bool done_ = false;
  bool hadToOpen_ = false;
  std::thread thread_;
};

}  // namespace vkt
