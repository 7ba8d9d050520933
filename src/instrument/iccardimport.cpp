/*
 * Imports test readings from an IC card through the card reader. Command2_Click opens the reader,
 * and its handle is used by the read and clear commands. ComRead_Click clears the tables and reads
 * 32-byte blocks from address 512. decodeCardBlock turns each block into one record row plus its
 * pile info, and finishImport closes the table and shows it. Header blocks (first byte 0x30) set
 * the coefficient, group flags and standard code that the following rows copy, so block order
 * matters.
 */
#include "instrument/iccardimport.h"

#include <cmath>

#include "instrument/packedfloat.h"
#include "loadsteps/tableviews.h"
#include "platform/numericrepair.h"
#include "platform/vbconv.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"

namespace vkt {

int16_t cardStandardCode(int cardCode) {
  // Card codes 0 to 8 map through the table; any other code gives 0.
  static constexpr int16_t kMap[9] = {0, 1, 0, 4, 5, 6, 2, 7, 8};
  return cardCode >= 0 && cardCode <= 8 ? kMap[cardCode] : 0;
}

QString cardRemark(uint8_t flags) {
  QString remark;
  // The "表" prefix appears when any of gauges 1 to 4 is flagged. Flags 0x13 give "表1 2 时间".
  if (flags & 0x0F) remark += QStringLiteral("表");
  if (flags & 0x01) remark += QStringLiteral("1 ");
  if (flags & 0x02) remark += QStringLiteral("2 ");
  if (flags & 0x04) remark += QStringLiteral("3 ");
  if (flags & 0x08) remark += QStringLiteral("4");
  if (flags & 0x10) remark += QStringLiteral("时间");
  return remark;
}

QString cardTimeText(uint8_t hour, uint8_t minute) {
  // Each nibble as its decimal value; the field keeps the first five characters.
  return QString::number(hour >> 4) + QString::number(hour & 15) + QLatin1Char(':') + QString::number(minute >> 4) +
         QString::number(minute & 15);
}

// Each nibble counts as one decimal digit, so bytes 0x12 and 0x34 give 1234. A nibble above 9
// still adds its value.
int16_t cardPileNumber(uint8_t high, uint8_t low) {
  return int16_t(1000 * (high >> 4) + 100 * (high & 15) + 10 * (low >> 4) + (low & 15));
}

// Blanks separate groups of at most two characters, and a single character gets a leading 0. "A
// BC" gives "0ABC", and "ABC" gives "AB0C".
QString HtoS(const QString& text) {
  const QString t = text.trimmed();
  QString out;
  for (int i = 0; i < t.size(); ++i) {
    if (t.at(i) == QLatin1Char(' ')) continue;
    QString group(t.at(i));
    if (i + 1 < t.size()) {
      if (t.at(i + 1) != QLatin1Char(' ')) group += t.at(i + 1);
      ++i;  // the next character is taken either way
    }
    out += group.size() == 1 ? QStringLiteral("0") + group : group;
  }
  return out;
}

namespace {

// A decoded number rounded to `decimals` through its fixed-decimal text.
float roundedThroughText(float v, int decimals) { return toSingle(formatFixed(v, decimals)).value_or(v); }

QString readingStatus(int next) {
  return QStringLiteral("正在读取第 ") + QString::number(next) + QStringLiteral(" 条数据！");
}

// Marks row readingCount as the end of the list and records the raw count. It then restores the
// gauge selections from header rows 31 to 34 (default 1) and shows the data grid.
void finishImport(Form2& f) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  const int r = ws.readingCount;
  t[r].readTime = kListEnd;
  t[r].rawTime = kListEnd;
  ws.rawReadingCount = r;
  t[7].hdrText = "gg";
  ws.transferBusy = false;
  ws.transferUndo.reset();  // the card data replace what a transfer emptied
  f.fg2.setText(0, 0, QStringLiteral("桩号"));
  for (int row = 31; row <= 34; ++row) {
    numericOr(t[row].hdrText, "1");
    ws.gaugeSelected[size_t(row - 31)] = toInt16(t[row].hdrText.trimmed()).value_or(1);
  }
  numericOr(t[35].hdrText, "1");
  ws.icCardData = true;
  form2::souDat_Click(f);
  f.labels[QStringLiteral("Label23")] = QStringLiteral(" ");
}

}  // namespace

bool decodeCardBlock(Form2& f, const uint8_t* b) {
  Workspace& ws = f.ws;
  const int r = ws.readingCount;
  // When readingCount is already 239, or the block is end-marked, the finishing steps run and no
  // row is written. So reading all 240 blocks always finishes the import unless a read fails.
  if (r > 238 || b[23] == 0xFF) {
    finishImport(f);
    return true;
  }
  DataRecord& row = ws.testRecords[r];
  if (b[0] == 0x30) {
    row.readTime = kStepHeader;
    // In a header block, the coefficient is rounded to three decimals through its text. A zero
    // group byte stands for all four gauges (15).
    ws.cardCoefficient = roundedThroughText(decodePackedFloat(b + 20), 3);
    ws.cardGroupFlags = b[19] == 0 ? 15 : b[19];
    ws.standardCode = cardStandardCode(b[18]);
  } else {
    row.readTime = cardTimeText(b[0], b[1]);
  }
  // The load is floored to a whole number. The four gauges at offsets 8, 11, 14 and 17 are rounded
  // to two decimals.
  row.load = std::floor(decodePackedFloat(b + 2));
  PileInfo& p = ws.pileInfo[size_t(r)];
  p.pileNumber = cardPileNumber(b[5], b[6]);
  p.groupFlags = ws.cardGroupFlags;
  p.coefficient = ws.cardCoefficient;
  p.standardCode = ws.standardCode;
  row.rawRemark = cardRemark(b[7]);
  for (int g = 0; g < 4; ++g) row.gauge[size_t(g)] = roundedThroughText(decodePackedFloat(b + 8 + 3 * g), 2);
  ws.readingCount = r + 1;
  return false;
}

void FrmAT24C64::setStatus(const QString& text) {
  Label1 = text;
  statusChanged();
}

void FrmAT24C64::Command2_Click(Form2& f) {
  // A handle of zero or less means no reader, and the read and clear commands stay disabled.
  readerHandle = reader.init(0, 9600);
  if (readerHandle <= 0) {
    f.prompter.message(kNoReaderText, QStringLiteral("提示"), MsgIcon::Information);
    return;
  }
  f.ws.cardReaderStatus = reader.beep(readerHandle, 1000);
  setStatus(kReaderOkText);
  comWriteEnabled = true;
  comReadEnabled = true;
}

void FrmAT24C64::ComRead_Click(Form2& f) {
  Workspace& ws = f.ws;
  ws.readingCount = 0;
  ws.rawReadingCount = 0;
  ws.loadSettlementRowCount = 0;
  resetRecordTable(ws.testRecords);
  resetRecordTable(ws.bufferRecords);
  ws.resetPileInfo();
  // The card's header blocks set these afresh for this card.
  ws.cardCoefficient = 0;
  ws.cardGroupFlags = 0;
  // The table no longer holds the file that was open: a save must ask for a name, and
  // leaving must ask to save.
  ws.dataFilePath.clear();
  ws.dataModified = true;
  setStatus(readingStatus(ws.readingCount + 1));
  // A failed read stops the loop with a message. The rows decoded so far are left without the
  // finishing steps, and the status line still ends on kCardOkText.
  for (int k = 0; k < kCardBlocks; ++k) {
    ws.cardReaderStatus =
        reader.read(readerHandle, kCardDataStart + kCardBlockSize * k, kCardBlockSize, icCardBuffer.data());
    if (ws.cardReaderStatus != 0) {
      f.prompter.message(kReadFailedText, kCardTitle, MsgIcon::Information);
      break;
    }
    const bool ended = decodeCardBlock(f, icCardBuffer.data());
    if (ended) break;
    setStatus(readingStatus(ws.readingCount + 1));
  }
  setStatus(kCardOkText);
  ws.cardReaderStatus = reader.beep(readerHandle, 1000);
}

void FrmAT24C64::ComWrite_Click(Form2& f) {
  if (f.ask(kClearQuestion, kTitleInfo, MsgIcon::None, false) == MsgAnswer::No) return;
  setStatus(kClearingText);
  // Each write sends the first 512 bytes of the 0xFF-filled buffer, from address 512 up to
  // kCardSize. A failed write stops the clearing.
  icCardBuffer.fill(0xFF);
  for (int address = kCardDataStart; address < kCardSize; address += 512) {
    f.ws.cardReaderStatus = reader.write(readerHandle, address, 512, icCardBuffer.data());
    if (f.ws.cardReaderStatus != 0) {
      f.prompter.message(kClearFailedText, kCardTitle, MsgIcon::Information);
      return;
    }
  }
  setStatus(kCardOkText);
  f.ws.cardReaderStatus = reader.beep(readerHandle, 1000);
}

namespace form2 {

void REDAICCARD_Click(Form2& f) {
  // Only a failed save cancels. The dialog then opens without blocking the main form.
  if (askToSaveFirst(f, true) == SaveQuestionResult::SaveFailed) return;
  f.dialogs.show(DialogId::FrmAT24C64, false);
  f.updateCommandStates();
}

}  // namespace form2
}  // namespace vkt
