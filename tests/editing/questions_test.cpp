// Every question and refusal of the edit commands: text, title, icon, default button, and
// whether the answer is kept in lastMsgBoxAnswer. Answering No (or OK) changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "editing/editcommands.h"
#include "editing/editfixture.h"
#include "editing/gaugecorrection.h"
#include "editing/lsedit.h"
#include "editing/retiming.h"

namespace vkt {
namespace {

using testing::EditFixture;
using testing::rowsOf;

struct PromptCase {
  const char* name;
  int row;                                   // grid row of the cursor
  std::function<void(EditFixture&)> setup;   // before the command (the view shown, ...)
  void (*command)(Form2&);
  const char* text;
  const char* title;
  MsgIcon icon;
  bool question;      // Yes/No with No as the default button; else an OK-only box
  bool keepsAnswer;   // the answer goes into lastMsgBoxAnswer
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

const auto kNoSetup = [](EditFixture&) {};
const auto kLoadSettlementView = [](EditFixture& x) { form2::hzcjB_Click(x.f, 1024); };
const auto kSummaryView = [](EditFixture& x) { form2::MenuAssemble_Click(x.f, 1024); };

const PromptCase kCases[] = {
    {"DeleteLineLastHeader", 8, kNoSetup, form2::MenuEditDeleteLine_Click,
     "删除本行将要删除本级数据，确认要删除吗？", "提示", MsgIcon::Exclamation, true, false},
    {"DeleteLineFirstStepHeader", 2, kNoSetup, form2::MenuEditDeleteLine_Click,
     "删除本行将要删除本级数据，确认要删除吗？", "提示", MsgIcon::Exclamation, true, false},
    {"DeleteLineMiddleHeader", 5, kNoSetup, form2::MenuEditDeleteLine_Click,
     "删除本行将要删除本级数据，确认要删除吗？", "提示", MsgIcon::Exclamation, true, false},
    {"DeleteStepFirstHeader", 2, kNoSetup, form2::delGr_Click, "删除本行将要删除本级数据，确认要删除吗？", "提示",
     MsgIcon::Exclamation, true, true},
    {"DeleteStepFromReading", 6, kNoSetup, form2::delGr_Click, "确定要删除本级数据吗?", "提示",
     MsgIcon::Exclamation, true, false},
    {"DeleteStepFromHeader", 5, kNoSetup, form2::delGr_Click, "确定要删除本级数据吗?", "提示",
     MsgIcon::Exclamation, true, false},
    {"DeleteOneValue", 3, kLoadSettlementView, form2::MenuEditDeletedat_Click, "确定要删除一个数据？",
     "系统警告！", MsgIcon::Critical, true, true},
    {"InsertOneValue", 3, kLoadSettlementView, form2::MenuEditInsertdat_Click, "确定要插入一个数据？",
     "系统警告！", MsgIcon::Critical, true, true},
    {"OneValueInRecordTable", 3, kNoSetup, form2::MenuEditDeletedat_Click, "只能对荷载-沉降表进行修正！",
     "系统提示！", MsgIcon::None, false, true},
    {"OneValueInSummaryTable", 3, kSummaryView, form2::MenuEditInsertdat_Click, "只能对荷载-沉降表进行修正！",
     "系统提示！", MsgIcon::None, false, true},
    {"CorrectionOfAComputedColumn", 3,
     [](EditFixture& x) {
       x.ws.gridCol = 3;
       x.ws.correctionFlags = {true, false, false, true, false};
       x.ws.correctionValue = 1;
     },
     form2::wyxs, "不可修改当前列数据！", "提示", MsgIcon::None, false, false},
    {"TypedTimeTooShort", 3, [](EditFixture& x) { x.ws.testRecords[1].readTime = QStringLiteral("8:3"); },
     [](Form2& f) {
       f.ws.gridRow = 3;
       form2::timeajust(f);
     },
     "时间输入格式应为5位,例如 08:30 ！", "系统提示！", MsgIcon::None, false, true},
};

class EditPrompts : public ::testing::TestWithParam<PromptCase> {};

TEST_P(EditPrompts, TextTitleIconAndDefault) {
  const PromptCase& c = GetParam();
  // Rows 2 h100, 3-4 readings, 5 h200, 6-7 readings, 8 a closing header.
  EditFixture x(rowsOf({"h100", "08:00", "08:05", "h200", "08:30", "08:35", "h300"}));
  c.setup(x);
  x.at(c.row);
  x.ws.lastMsgBoxAnswer = MsgAnswer::Cancel;  // a value no box here gives
  const std::vector<QString> before = x.records();
  const std::vector<QString> gridBefore = x.gridRows();
  const bool modifiedBefore = x.ws.dataModified;

  c.command(x.f);

  ASSERT_EQ(x.prompter.log.size(), 1u);
  const PromptRecord& p = x.prompter.log[0];
  EXPECT_EQ(p.kind, c.question ? PromptRecord::Question : PromptRecord::Message);
  EXPECT_EQ(p.text, QString::fromUtf8(c.text));
  EXPECT_EQ(p.title, QString::fromUtf8(c.title));
  EXPECT_EQ(p.icon, c.icon);
  EXPECT_EQ(p.defaultNo, c.question);
  const MsgAnswer given = c.question ? MsgAnswer::No : MsgAnswer::Ok;
  EXPECT_EQ(x.ws.lastMsgBoxAnswer, c.keepsAnswer ? given : MsgAnswer::Cancel);
  // No, or a refusal: the readings, the grid and the modified flag stay as they were.
  EXPECT_EQ(x.records(), before);
  EXPECT_EQ(x.gridRows(), gridBefore);
  EXPECT_EQ(x.ws.dataModified, modifiedBefore);
}

INSTANTIATE_TEST_SUITE_P(All, EditPrompts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vkt
