// A transfer request over a pseudo-terminal, with a full test loaded in the main window:
// whatever the instrument does after the request, the transfer ends with one message and
// the loaded test back, and the window's thread stays idle once the line is quiet.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

#include "../bench/fulltest.h"
#include "instrument/liveframe.h"
#include "instrument/ptyinstrument.h"
#include "instrument/transfer.h"
#include "loadsteps/tableviews.h"
#include "mainwindow/ui/form2window.h"
#include "platform/seriallink.h"
#include "support/formfixture.h"
#include "support/sanitizer.h"

namespace vkt {
namespace {

using namespace std::chrono_literals;

// The watch ticks ten times faster than the test timer's second, so each case takes
// well under a second; the line behaviours are scaled alike.
constexpr std::chrono::milliseconds kTick = 100ms;
// A watch tick that no case lives to see: the transfer ends by what the line does.
constexpr std::chrono::milliseconds kNoTick = std::chrono::hours(1);
// How long a case may take on a slow or loaded machine before it counts as failed.
constexpr std::chrono::milliseconds kGenerousWait = 60s;

// Waits until `done` holds (at most kGenerousWait) without running the window's events,
// so that no timer of the program fires meanwhile.
bool waitOutsideEvents(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kGenerousWait;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Runs the window's events for `time` as the program's own event loop does, the thread
// asleep until something is due (QTest::qWait polls, and its polling costs time of its own
// that grows on a slow machine).
void runEventsFor(std::chrono::milliseconds time) {
  QEventLoop loop;
  QTimer::singleShot(time, &loop, &QEventLoop::quit);
  loop.exec();
}

// The main window over the pseudo-terminal's link, showing a full test from a data file.
struct TransferWindow : FormOnHeap {
  bool shortTick = (f.ws.transferWatchIntervalMs = int(kTick.count()), true);
  PtyInstrument instrument;
  QtSerialLink link{[this] { return instrument.slavePath(); }};
  bool linked = (f.MSComm1 = &link, true);  // before the window wires the link's events
  Form2Window w{f};

  TransferWindow() {
    w.resize(1200, 800);
    w.show();
    bench::fillFullTest(ws);
    ws.dataFilePath = QStringLiteral("/tmp/full.zph");
    ws.dataModified = false;
    rebuildListAndPoints(ws);
    w.run([this] {
      form2::souDat_Click(f);
      f.updateCommandStates();
    });
  }
  ~TransferWindow() { instrument.stop(); }
};

struct LineBehaviour {
  const char* name;
  std::function<void(PtyInstrument&)> answer;  // after the request, on the instrument's thread
  QString message;                             // the one message the transfer ends with
  bool linkStaysOpen = true;
  std::chrono::milliseconds watchTick = kTick;
};

QByteArray garbage(int size) {
  QByteArray b(size, '\0');
  uint32_t x = 2463534242u;
  for (char& c : b) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = char(x);
  }
  return b;
}

const std::vector<LineBehaviour>& lineBehaviours() {
  static const std::vector<LineBehaviour> cases{
      {"silence", [](PtyInstrument&) {}, kNoLinkText},
      {"one reply frame", [](PtyInstrument& p) { p.send(replyFrame(1000, 0, {100, -100})); }, kNoLinkText},
      {"4 KB of garbage", [](PtyInstrument& p) { p.send(garbage(4096)); }, kNoLinkText},
      {"a byte every 150 ms",
       [](PtyInstrument& p) {
         // Scaled with the tick: a byte every 15 ms for as long as the case lasts.
         while (p.running()) {
           p.send(QByteArray(1, '\x5a'));
           std::this_thread::sleep_for(kTick * 15 / 100);
         }
       },
       kNoLinkText},
      {"a flood", [](PtyInstrument& p) { p.flood(garbage(4096)); }, kNoLinkText},
      // A real instrument hangs up long before the watch's third second: the watch here
      // never ticks, so that a slow machine cannot let it end the transfer first.
      {"a hang-up",
       [](PtyInstrument& p) {
         p.send(replyFrame(1000, 0, {1, 2}).left(12));
         std::this_thread::sleep_for(20ms);
         p.hangUp();
       },
       kLinkLostText, false, kNoTick},
  };
  return cases;
}

TEST(TransferWatchPty, EveryLineBehaviourEndsWithTheLoadedTestBack) {
  for (const LineBehaviour& c : lineBehaviours()) {
    SCOPED_TRACE(c.name);
    TransferWindow x;
    ASSERT_TRUE(x.instrument.ok());
    const DataRecord before = x.ws.testRecords[500];
    ASSERT_EQ(x.ws.readingCount, bench::kReadings);
    x.ws.transferWatchIntervalMs = int(c.watchTick.count());
    x.instrument.startAfterRequest(c.answer);
    QAction* request = x.w.action(QStringLiteral("RDHXZ2"));
    ASSERT_TRUE(request);
    ASSERT_TRUE(request->isEnabled());
    QElapsedTimer sinceRequest;
    sinceRequest.start();
    request->trigger();
    ASSERT_TRUE(x.link.isOpen()) << x.link.errorText();
    EXPECT_TRUE(x.ws.transferBusy);
    EXPECT_EQ(x.ws.readingCount, 0);
    // A real instrument takes the request within milliseconds, long before the watch's
    // first tick; the instrument's thread may be late on a loaded machine, so the window's
    // events wait until it has the request (the watch's end would drop it from the line).
    ASSERT_TRUE(waitOutsideEvents([&] { return x.instrument.frames().size() == 1; })) << "the request never came";

    // The transfer ends with its message; a flood, which pours in until the instrument is
    // stopped, is still pouring in when the watch ends.
    const bool ended = QTest::qWaitFor([&] { return !x.prompter.texts().isEmpty(); }, int(kGenerousWait.count()));
    const bool lineStillBusy = x.instrument.answering();
    if (!ended) {
      ADD_FAILURE() << "no message " << sinceRequest.elapsed() << " ms after the request";
      continue;
    }
    if (QLatin1String(c.name) == QLatin1String("a flood")) {
      EXPECT_TRUE(lineStillBusy);
    }
    EXPECT_EQ(x.prompter.texts(), QStringList{c.message});
    EXPECT_EQ(x.instrument.frames().size(), 1u);

    // The test that was loaded is back, with its file, and can be saved.
    EXPECT_FALSE(x.ws.transferBusy);
    EXPECT_FALSE(x.ws.transferWatchActive);
    EXPECT_EQ(x.ws.readingCount, bench::kReadings);
    EXPECT_EQ(x.ws.rawReadingCount, bench::kReadings);
    EXPECT_EQ(x.ws.dataFilePath, "/tmp/full.zph");
    EXPECT_EQ(x.ws.testRecords[500].readTime.str(), before.readTime.str());
    EXPECT_EQ(x.ws.testRecords[500].gauge, before.gauge);
    EXPECT_TRUE(x.w.action(QStringLiteral("MenuFileSave"))->isEnabled());
    EXPECT_GT(x.f.fg2.rows(), bench::kReadings);

    // The port is back on the live link, or closed after a hang-up.
    EXPECT_EQ(x.link.isOpen(), c.linkStaysOpen);
    if (c.linkStaysOpen) {
      EXPECT_EQ(x.link.settings(), kLiveSettings);
      EXPECT_EQ(x.link.receiveThreshold(), kLiveThreshold);
    }

    // Once the line is quiet the window's thread idles, and no second message comes. The
    // measure holds no work whose time depends on the machine's speed: what a flood left
    // unread is dropped, and the window first does what it has pending (its repaint).
    x.instrument.stop();
    x.instrument.dropUnread();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double cpuBefore = threadCpuMs();
    runEventsFor(4 * kTick);
    EXPECT_LT(threadCpuMs() - cpuBefore, sanitizerBudget(100.0));
    EXPECT_EQ(x.prompter.texts().size(), 1);
    EXPECT_EQ(x.ws.readingCount, bench::kReadings);
  }
}

}  // namespace
}  // namespace vkt
