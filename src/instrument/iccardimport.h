#pragma once
// IC-card import (dialog FrmAT24C64, "读取IC卡数据"): the card's 32-byte blocks from
// address 512 on become rows of the record table, one row per block; the card can be
// cleared. The dialog's state and commands as the logic sees them.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "platform/cardreader.h"
#include "workspace/form2.h"

namespace vkt {

inline constexpr int kCardDataStart = 512;
inline constexpr int kCardBlockSize = 32;
inline constexpr int kCardBlocks = 240;

inline const QString kConfirmReaderText = QStringLiteral("请确认IC卡座连接！");
inline const QString kNoReaderText = QStringLiteral("请接好读卡器！");
inline const QString kReaderOkText = QStringLiteral("读卡器连接OK！");
inline const QString kCardOkText = QStringLiteral("IC卡连接OK！");
inline const QString kReadFailedText = QStringLiteral("对不起，读卡失败!");
inline const QString kClearFailedText = QStringLiteral("对不起，数据清除失败!");
inline const QString kClearQuestion = QStringLiteral("确认要清除IC卡数据？");
inline const QString kClearingText = QStringLiteral("正在清除IC卡数据！");
inline const QString kCardTitle = QStringLiteral("卡操作 ");

// The standard code of the card's code byte.
int16_t cardStandardCode(int cardCode);
// The remark of a block's flag byte ("表1 2 时间").
QString cardRemark(uint8_t flags);
// The time text of a block's BCD hour and minute bytes ("09:05").
QString cardTimeText(uint8_t hour, uint8_t minute);
// The pile number of the two BCD bytes.
int16_t cardPileNumber(uint8_t high, uint8_t low);
// The hex-pair text of a blank-separated text ("1 2F A" -> "012F0A"); unused by the import.
QString HtoS(const QString& text);

// Decodes one block into row readingCount. Returns true when the block ended the import
// (an end block, or the table already holding 239 rows): the finishing steps have run.
bool decodeCardBlock(Form2& f, const uint8_t* block);

struct FrmAT24C64 {
  explicit FrmAT24C64(CardReader& reader) : reader(reader) {}

  CardReader& reader;
  QString Label1 = kConfirmReaderText;  // status line
  bool comReadEnabled = false;
  bool comWriteEnabled = false;
  int32_t readerHandle = 0;
  std::array<uint8_t, 513> icCardBuffer{};
  // Called after every change of the status line, so a window can show the progress.
  std::function<void()> statusChanged = [] {};

  void Command2_Click(Form2& f);  // 确认连接
  void ComRead_Click(Form2& f);   // &R.读取数据
  void ComWrite_Click(Form2& f);  // &C.清除数据

 private:
  void setStatus(const QString& text);
};

namespace form2 {
// File > 读取IC卡数据: the save question, then the card dialog, modeless.
void REDAICCARD_Click(Form2& f);
}  // namespace form2

}  // namespace vkt
