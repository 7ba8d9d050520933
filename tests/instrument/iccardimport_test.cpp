/*
 * Tests the IC card import. It covers the helpers that turn card bytes into fields, then drives
 * FrmAT24C64 through a CardImageReader over an image file that CardImage writes. Command2_Click
 * checks the image and enables reading and clearing, so each dialog test calls it before
 * ComRead_Click or ComWrite_Click. ComRead_Click fills the workspace rows and pile information;
 * ComWrite_Click clears the card's data area once the prompter answers Yes. The prompter records
 * every message and supplies the queued answers.
 */
#include <gtest/gtest.h>

#include "instrument/cardimage.h"
#include "instrument/iccardimport.h"
#include "records/recordfile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

// Bits 0 to 3 add gauge numbers 1 to 4 and bit 4 adds the time word; for example, 0x13 sets bits
// 0, 1 and 4. The spacing is part of the result, as the trailing space for 0x05 shows.
TEST(CardFields, RemarksOfTheFlagByte) {
  const std::pair<uint8_t, QString> cases[] = {
      {0x00, ""}, {0x13, "表1 2 时间"}, {0x10, "时间"}, {0x08, "表4"}, {0x0F, "表1 2 3 4"}, {0x05, "表1 3 "}};
  for (const auto& [flags, text] : cases) EXPECT_EQ(cardRemark(flags), text) << int(flags);
}

TEST(CardFields, TimesPilesCodesAndHexPairs) {
  EXPECT_EQ(cardTimeText(0x09, 0x05), "09:05");
  EXPECT_EQ(cardTimeText(0x23, 0x59), "23:59");
  EXPECT_EQ(cardTimeText(0xAB, 0x05), "1011:05");  // nibbles above 9 as their values
  // Each byte's two hex digits are read as decimal digits, so 0x12 then 0x34 gives 1234.
  EXPECT_EQ(cardPileNumber(0x12, 0x34), 1234);
  const int16_t map[] = {0, 1, 0, 4, 5, 6, 2, 7, 8, 0};
  // Card codes 0 to 9 map through this table, for example 6 to 2 and 9 to 0; a code outside it,
  // such as 200, gives 0.
  for (int code = 0; code <= 9; ++code) EXPECT_EQ(cardStandardCode(code), map[code]) << code;
  EXPECT_EQ(cardStandardCode(200), 0);
  // Tokens split on blanks are padded to two hex digits each, "1" to "01" and "A" to "0A"; blanks
  // alone give an empty string.
  EXPECT_EQ(HtoS("1 2F A"), "012F0A");
  EXPECT_EQ(HtoS("   "), "");
}

// Members are built in declaration order, so the reader on the image path exists before the dialog
// takes it. Settings 29 to 36 put gauges 1# to 8# in use, as the live-frame tests also rely on.
struct CardFixture : FormFixture {
  QString image = path("card.bin");
  CardImageReader reader{image};
  FrmAT24C64 dialog{reader};

  CardFixture() {
    for (int e = 29; e <= 36; ++e) ws.settings[size_t(e)] = "1";
  }

  void connectReader() { dialog.Command2_Click(f); }
  QByteArray imageBytes() const { return readAll(image); }
};

// With no image file, connecting warns under its title, leaves reading and clearing disabled and
// asks the user to confirm the reader.
TEST(CardImport, MissingImageAsksToConnectTheReader) {
  CardFixture fx;
  fx.connectReader();
  EXPECT_EQ(fx.prompter.texts(), QStringList{kNoReaderText});
  EXPECT_EQ(fx.prompter.log.back().title, "提示");
  EXPECT_FALSE(fx.dialog.comReadEnabled);
  EXPECT_FALSE(fx.dialog.comWriteEnabled);
  EXPECT_EQ(fx.dialog.Label1, kConfirmReaderText);
}

// Only an image of the full card size counts as a reader, so 100 bytes are treated like a missing
// one.
TEST(CardImport, WrongSizedImageIsNoReader) {
  CardFixture fx;
  FormFixture::writeAll(fx.image, QByteArray(100, 0));
  fx.connectReader();
  EXPECT_EQ(fx.prompter.texts(), QStringList{kNoReaderText});
}

// Each header block becomes a row timed "--:--" and its readings follow it. The rows are therefore
// header, reading, reading, header, reading, five in all, and row 5 holds the empty marker
// "11111". Loads lose their fraction, 1000.7 becoming 1000.
TEST(CardImport, HeaderReadingsAndEndBlock) {
  CardFixture fx;
  fx.ws.dataFilePath = fx.path("before.vkt");
  fx.ws.testRecords[8].hdrText = "keep me";
  CardImage card;
  card.header(1000.7f, 0x0012, 6, 0, 1.2345f)
      .reading(0x09, 0x05, 1003.9f, 0x0012, 0x13, {1.234f, -2.345f, 0.5f, 10})
      .reading(0x09, 0x15, 1001.2f, 0x0012, 0x00, {1.3f, -2.4f, 0.6f, 10.25f})
      .header(2000, 0x0013, 9, 0x05, 0.5f)
      .reading(0x10, 0x00, 2000, 0x0013, 0x08, {2, 3, 4, 5})
      .end();
  ASSERT_TRUE(card.write(fx.image));
  fx.connectReader();
  // Reading needs the button that the connect step enables, so the test stops here if it stayed
  // off.
  ASSERT_TRUE(fx.dialog.comReadEnabled);
  EXPECT_EQ(fx.dialog.Label1, kReaderOkText);
  fx.dialog.ComRead_Click(fx.f);

  const auto& t = fx.ws.testRecords;
  EXPECT_EQ(fx.ws.readingCount, 5);
  EXPECT_EQ(fx.ws.rawReadingCount, 5);
  EXPECT_EQ(t[0].readTime.str(), "--:--");
  EXPECT_EQ(t[0].load, 1000.0f);
  EXPECT_EQ(t[1].readTime.str(), "09:05");
  EXPECT_EQ(t[1].load, 1003.0f);
  EXPECT_FLOAT_EQ(t[1].gauge[0], 1.23f);
  EXPECT_FLOAT_EQ(t[1].gauge[1], -2.34f);  // the bytes hold -2.3449...: truncated, then rounded
  EXPECT_EQ(t[1].rawRemark.trimmed(), "表1 2 时间");
  EXPECT_EQ(t[4].rawRemark.trimmed(), "表4");
  EXPECT_EQ(t[5].readTime.str(), "11111");
  EXPECT_EQ(t[5].rawTime.str(), "11111");
  // Pile information follows the header block in force.
  EXPECT_EQ(fx.ws.pileInfo[1].pileNumber, 12);
  // The first header's flag byte is 0, yet its pile shows 15; the second header's 0x05 comes
  // through as 5.
  EXPECT_EQ(fx.ws.pileInfo[1].groupFlags, 15);
  EXPECT_FLOAT_EQ(fx.ws.pileInfo[2].coefficient, 1.234f);
  // Row 2 still belongs to the first header: its coefficient 1.2345 keeps three decimals and code
  // 6 maps to 2.
  EXPECT_EQ(fx.ws.pileInfo[2].standardCode, 2);
  EXPECT_EQ(fx.ws.pileInfo[4].pileNumber, 13);
  EXPECT_EQ(fx.ws.pileInfo[4].groupFlags, 5);
  EXPECT_FLOAT_EQ(fx.ws.pileInfo[4].coefficient, 0.5f);
  EXPECT_EQ(fx.ws.standardCode, 0);  // card code 9
  // Finished: data source mark, gauge switches repaired, header texts kept.
  EXPECT_EQ(t[7].hdrText.trimmed(), "gg");
  EXPECT_EQ(t[8].hdrText.trimmed(), "keep me");
  EXPECT_EQ(t[31].hdrText.trimmed(), "1");
  EXPECT_TRUE(fx.ws.icCardData);
  EXPECT_EQ(fx.ws.gridView, 3);
  EXPECT_EQ(fx.f.labels["Label23"], " ");
  EXPECT_EQ(fx.dialog.Label1, kCardOkText);
  // The imported test is not the file that was open before.
  EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());
  EXPECT_TRUE(fx.ws.dataModified);
  EXPECT_TRUE(fx.prompter.texts().isEmpty());
}

// An end block in the first position stops the import at once: the earlier count of 3 drops to 0,
// yet the finishing step still writes the "gg" mark.
TEST(CardImport, EndBlockFirstGivesAnEmptyTable) {
  CardFixture fx;
  fx.ws.readingCount = 3;
  CardImage card;
  card.end();
  ASSERT_TRUE(card.write(fx.image));
  fx.connectReader();
  fx.dialog.ComRead_Click(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 0);
  EXPECT_EQ(fx.ws.testRecords[0].readTime.str(), "11111");
  EXPECT_EQ(fx.ws.testRecords[7].hdrText.trimmed(), "gg");
}

// With no end block, only the first 239 blocks become rows, block k giving row k with load k, and
// row 239 keeps the empty marker.
TEST(CardImport, CardWithoutEndBlockGives239Rows) {
  CardFixture fx;
  CardImage card;
  for (int k = 0; k < kCardBlocks; ++k) card.reading(0x08, 0x00, float(k), 0x0001, 0, {0.01f * float(k)});
  ASSERT_TRUE(card.write(fx.image));
  fx.connectReader();
  fx.dialog.ComRead_Click(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 239);
  EXPECT_EQ(fx.ws.testRecords[238].load, 238.0f);
  EXPECT_EQ(fx.ws.testRecords[239].readTime.str(), "11111");
  EXPECT_EQ(fx.ws.rawReadingCount, 239);
}

// A reader whose read fails from block `failAt` on.
class FailingReader : public CardImageReader {
 public:
  // Block b starts at kCardDataStart + kCardBlockSize × b, so with failAt 3 blocks 0 to 2 read
  // normally and any later address returns error code 7 without filling the buffer.
  FailingReader(QString path, int failAt) : CardImageReader(std::move(path)), failAt_(failAt) {}
  int16_t read(int32_t h, int address, int length, uint8_t* buffer) override {
    if (address >= kCardDataStart + kCardBlockSize * failAt_) return 7;
    return CardImageReader::read(h, address, length, buffer);
  }

 private:
  int failAt_;
};

// The rows read before the failure stay, 3 of them, but the raw copy, the "gg" mark and the status
// change are skipped; the open file is still dropped and the data marked modified.
TEST(CardImport, FailedReadKeepsTheRowsBeforeIt) {
  FormFixture fx;
  const QString image = fx.path("card.bin");
  CardImage card;
  for (int k = 0; k < 5; ++k) card.reading(0x08, 0x10, 100, 0x0001, 0, {1});
  card.end();
  ASSERT_TRUE(card.write(image));
  FailingReader reader(image, 3);
  FrmAT24C64 dialog(reader);
  dialog.Command2_Click(fx.f);
  dialog.ComRead_Click(fx.f);
  EXPECT_EQ(fx.prompter.texts(), QStringList{kReadFailedText});
  EXPECT_EQ(fx.prompter.log.back().title, "卡操作 ");
  EXPECT_EQ(fx.ws.readingCount, 3);
  EXPECT_EQ(fx.ws.rawReadingCount, 0);
  EXPECT_NE(fx.ws.testRecords[7].hdrText.trimmed(), "gg");
  EXPECT_EQ(dialog.Label1, kCardOkText);
  EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());
  EXPECT_TRUE(fx.ws.dataModified);
}

// Answering No leaves the image byte for byte. Yes fills everything from kCardDataStart to the end
// with 0xFF and keeps the bytes before it. The question stays the last message, so a successful
// clear adds none.
TEST(CardClear, FillsTheDataAreaOnly) {
  CardFixture fx;
  QByteArray bytes(kCardSize, char(0x11));
  FormFixture::writeAll(fx.image, bytes);
  fx.connectReader();
  fx.prompter.answers = {MsgAnswer::No};
  fx.dialog.ComWrite_Click(fx.f);
  EXPECT_EQ(fx.imageBytes(), bytes);
  fx.prompter.answers = {MsgAnswer::Yes};
  fx.dialog.ComWrite_Click(fx.f);
  const QByteArray after = fx.imageBytes();
  ASSERT_EQ(after.size(), kCardSize);
  EXPECT_EQ(after.left(kCardDataStart), bytes.left(kCardDataStart));
  EXPECT_EQ(after.mid(kCardDataStart), QByteArray(kCardSize - kCardDataStart, char(0xFF)));
  EXPECT_EQ(fx.prompter.log.back().text, kClearQuestion);
  EXPECT_EQ(fx.dialog.Label1, kCardOkText);
}

// Removing the image after connecting makes the clear's write fail, so the failure message follows
// and the status stays at the clearing text.
TEST(CardClear, FailedWriteStopsWithAMessage) {
  CardFixture fx;
  FormFixture::writeAll(fx.image, QByteArray(kCardSize, 0));
  fx.connectReader();
  QFile::remove(fx.image);
  fx.prompter.answers = {MsgAnswer::Yes};
  fx.dialog.ComWrite_Click(fx.f);
  EXPECT_EQ(fx.prompter.texts().back(), kClearFailedText);
  EXPECT_EQ(fx.dialog.Label1, kClearingText);
}

// With unsaved data the menu entry first asks to save; an answer of No still opens the dialog.
TEST(CardMenu, SaveQuestionThenTheDialog) {
  FormFixture fx;
  fx.ws.dataModified = true;
  fx.prompter.answers = {MsgAnswer::No};
  form2::REDAICCARD_Click(fx.f);
  EXPECT_EQ(fx.prompter.texts(), QStringList{"文件没有保存！保存否？"});
  EXPECT_TRUE(fx.dialogs.isOpen(DialogId::FrmAT24C64));
}

}  // namespace
}  // namespace vkt
