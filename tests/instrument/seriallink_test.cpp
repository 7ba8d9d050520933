/*
 * Checks the serial layer: parseLineSettings on its own, then QtSerialLink against a
 * pseudo-terminal PtyInstrument that plays the instrument's side. PtyFixture wires the link into
 * the form so that each received block is stored and then handed to MSComm1_OnComm. The tests
 * start transfers with RDHXZ_Click or RDHXZ2_Click and run the Qt event loop until blocks arrive.
 * They cover the request frame sent, a receive threshold that keeps partial frames from being
 * decoded, an open failure reported before the workspace is touched, and a hang-up in mid-reply
 * followed by a reopen on a new device.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "instrument/liveframe.h"
#include "instrument/ptyinstrument.h"
#include "instrument/transfer.h"
#include "platform/seriallink.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using namespace std::chrono_literals;

TEST(LineSettings, ParsesTheInstrumentsForms) {
  const auto s = parseLineSettings("2400,n,8,1");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->baud, 2400);
  EXPECT_EQ(s->parity, 'n');
  EXPECT_EQ(s->dataBits, 8);
  EXPECT_EQ(s->stopBits, 1);
  EXPECT_TRUE(parseLineSettings("9600,E,7,2"));
  // Baud, parity letter in either case, data bits and stop bits are all required; each of these is
  // rejected: a missing field, a non-numeric or negative baud, parity q, 9 data bits or 3 stop
  // bits.
  for (const char* bad : {"", "9600", "9600,n,8", "x,n,8,1", "9600,q,8,1", "9600,n,9,1", "9600,n,8,3", "-1,n,8,1"})
    EXPECT_FALSE(parseLineSettings(bad)) << bad;
}

struct PtyFixture : FormFixture {
  PtyInstrument instrument;
  // The device path is fetched through this callback, so a reopened link follows whatever path the
  // callback returns at that time.
  QtSerialLink link{[this] { return instrument.slavePath(); }};
  std::vector<QByteArray> blocks;

  PtyFixture() {
    // Switches settings 29 to 36 on and selects the load channel before any reply is decoded.
    for (int e = 29; e <= 36; ++e) ws.settings[size_t(e)] = "1";
    ws.loadChannel = true;
    f.MSComm1 = &link;
    // Each block is stored before MSComm1_OnComm decodes it, which lets waitForBlocks count
    // deliveries.
    link.onReceive = [this](const QByteArray& block) {
      blocks.push_back(block);
      MSComm1_OnComm(f, block);
    };
  }
  bool waitForBlocks(size_t n, int ms = 60000) {
    // Runs the Qt event loop until n blocks have arrived or ms pass, and returns false on timeout.
    return QTest::qWaitFor([&] { return blocks.size() >= n; }, ms);
  }
};

TEST(SerialLinkPty, TransferRequestAndSplitReply) {
  PtyFixture fx;
  ASSERT_TRUE(fx.instrument.ok());
  fx.instrument.start(replyFrame(1000, 0, {100, -100, 0, 0, 0, 0, 0, 250}), 4);
  // RDHXZ2_Click opens the port itself at 9600,n,8,1 and writes one 12-byte request: a 1 followed
  // by eleven zeros.
  form2::RDHXZ2_Click(fx.f);
  ASSERT_TRUE(fx.link.isOpen()) << fx.link.errorText();
  EXPECT_EQ(fx.link.settings(), "9600,n,8,1");
  ASSERT_TRUE(fx.waitForBlocks(1));
  const auto frames = fx.instrument.frames();
  ASSERT_EQ(frames.size(), 1u);
  QByteArray expected(12, '\0');
  expected[0] = 1;
  EXPECT_EQ(frames[0], expected);
  // One block of at least the threshold; the chunks are never decoded on their own.
  EXPECT_GE(fx.blocks[0].size(), kTransferThreshold);
  EXPECT_EQ(fx.ws.actualLoad, 1000);
  EXPECT_EQ(fx.f.labels["Text1_14"], "1000");
  EXPECT_EQ(fx.f.labels["Text1_1"], "0.99");
  EXPECT_EQ(fx.f.labels["Text1_2"], "-0.99");
  EXPECT_EQ(fx.f.labels["Text1_8"], "2.48");
  EXPECT_EQ(fx.ws.readingCount, 0);  // a reply changes the live values only
  EXPECT_TRUE(fx.ws.transferWatchActive);  // and does not end the answer watch
}

TEST(SerialLinkPty, BlockWaitsForTheThreshold) {
  PtyFixture fx;
  ASSERT_TRUE(fx.instrument.ok());
  ASSERT_TRUE(fx.link.open());
  fx.link.setReceiveThreshold(kLiveThreshold);
  const QByteArray frame = replyFrame(0, 0, {1, 2, 3, 4, 5, 6, 7, 8});
  // Only 20 bytes are sent, so after 150 ms no block exists because the threshold is not met; once
  // the rest arrives, the single block is the whole frame.
  fx.instrument.send(frame.left(20));
  QTest::qWait(150);
  EXPECT_TRUE(fx.blocks.empty());
  fx.instrument.send(frame.mid(20));
  ASSERT_TRUE(fx.waitForBlocks(1));
  EXPECT_EQ(fx.blocks[0], frame);
}

TEST(SerialLinkPty, MissingDeviceIsReportedBeforeAnythingIsEmptied) {
  FormFixture fx;
  QtSerialLink link([] { return QStringLiteral("/nonexistent/ttyUSB9"); });
  fx.f.MSComm1 = &link;
  fx.addReading("08:00", 100, {1});
  fx.ws.dataFilePath = "/tmp/keep.vkt";
  // The open fails, so only the port message appears, and the readings, the data path and
  // transferBusy are as they were.
  form2::RDHXZ_Click(fx.f);
  ASSERT_EQ(fx.prompter.texts().size(), 1);
  EXPECT_TRUE(fx.prompter.texts()[0].startsWith(kPortNotOpenText));
  EXPECT_EQ(fx.ws.readingCount, 1);
  EXPECT_EQ(fx.ws.dataFilePath, "/tmp/keep.vkt");
  EXPECT_FALSE(fx.ws.transferBusy);
}

TEST(SerialLinkPty, HangUpMidReplyEndsTheTransferAndKeepsTheTest) {
  FormFixture fx;
  PtyInstrument first;
  ASSERT_TRUE(first.ok());
  QString device = first.slavePath();
  QtSerialLink link([&] { return device; });
  fx.f.MSComm1 = &link;
  int blocks = 0;
  link.onReceive = [&](const QByteArray& block) {
    ++blocks;
    MSComm1_OnComm(fx.f, block);
  };
  link.onHangUp = [&] { MSComm1_OnHangUp(fx.f); };
  fx.addReading("08:00", 100, {1});
  fx.addReading("08:05", 100, {2});
  fx.ws.dataFilePath = "/tmp/kept.vkt";
  fx.ws.dataModified = false;
  const QString firstTime = fx.ws.testRecords[73].readTime.str();
  first.startHangingUp(replyFrame(1000, 0, {1, 2}), 12);
  // The request clears readingCount at once, so the hang-up handler has to bring back the two
  // readings.
  form2::RDHXZ2_Click(fx.f);
  ASSERT_TRUE(fx.ws.transferBusy);
  EXPECT_EQ(fx.ws.readingCount, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fx.prompter.texts().isEmpty(); }, 60000));
  EXPECT_EQ(fx.prompter.texts(), QStringList{kLinkLostText});
  EXPECT_EQ(blocks, 0);  // half a reply is never decoded
  EXPECT_FALSE(link.isOpen());
  EXPECT_FALSE(fx.ws.transferBusy);
  EXPECT_FALSE(fx.ws.transferWatchActive);
  // The test as it was before the request.
  EXPECT_EQ(fx.ws.readingCount, 2);
  EXPECT_EQ(fx.ws.dataFilePath, "/tmp/kept.vkt");
  EXPECT_EQ(fx.ws.testRecords[73].readTime, firstTime);
  // Nothing polls the dead device: the thread stays (nearly) idle while events run.
  const double before = threadCpuMs();
  QTest::qWait(400);
  EXPECT_LT(threadCpuMs() - before, 100.0);
  EXPECT_EQ(fx.prompter.texts().size(), 1);
  // A new transfer opens the port again and sends its request.
  PtyInstrument second;
  ASSERT_TRUE(second.ok());
  second.start(replyFrame(0, 500, {}), 31);
  // Changing device is enough for the link's callback to open the second pseudo-terminal on the
  // next transfer.
  device = second.slavePath();
  form2::RDHXZ2_Click(fx.f);
  ASSERT_TRUE(link.isOpen()) << link.errorText();
  EXPECT_TRUE(fx.ws.transferBusy);
  EXPECT_EQ(fx.ws.readingCount, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return blocks == 1; }, 60000));
  EXPECT_EQ(second.frames().size(), 1u);
  EXPECT_EQ(fx.ws.actualLoad, 500);
}

}  // namespace
}  // namespace vkt
