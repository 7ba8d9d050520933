// The load-settlement list and the point arrays are rebuilt once per change: a command
// that runs another command that rebuilds over the same state does not build again,
// and any change of what they are built from (or of what they built) builds anew.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "commands/filecommands.h"
#include "editing/celleditor.h"
#include "loadsteps/recompute.h"
#include "loadsteps/testbuilder.h"
#include "records/opendatafile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::TestBuilder;

void twoSteps(Workspace& ws) {
  ws.dataFilePath = QStringLiteral("t.zph");
  TestBuilder(ws)
      .step(100)
      .reading("08:00", {1.00f, 1.20f, 0.50f, 0.70f})
      .reading("08:05", {1.50f, 1.70f, 0.40f, 0.60f})
      .step(200)
      .reading("08:11", {3.00f, 3.20f, 0.10f, 0.30f})
      .finish();
}

TEST(RebuildOnce, SameStateBuildsOnceAndEveryChangeBuildsAgain) {
  struct Case {
    const char* what;
    void (*change)(Workspace&);
  };
  const Case cases[] = {
      {"a gauge reading", [](Workspace& ws) { ws.testRecords[2].gauge[0] = 9.0f; }},
      {"a gauge in use", [](Workspace& ws) { ws.gaugeSelected[1] = 0; }},
      {"the standard", [](Workspace& ws) { ws.standardCode = 31; }},
      {"the reading count", [](Workspace& ws) { ws.readingCount -= 1; }},
      {"a list value built before", [](Workspace& ws) { ws.testRecords[1].downDisp = 77.0f; }},
      {"a point array", [](Workspace& ws) { ws.downwardStepPoints.clear(); }},
      {"a settings entry", [](Workspace& ws) { ws.settings[5] = QStringLiteral("x"); }},
  };
  for (const Case& c : cases) {
    auto ws = std::make_unique<Workspace>();
    twoSteps(*ws);
    rebuildListAndPoints(*ws);
    const unsigned builds = ws->listBuilds;
    rebuildListAndPoints(*ws);
    EXPECT_EQ(ws->listBuilds, builds) << c.what;

    auto fresh = std::make_unique<Workspace>();
    twoSteps(*fresh);
    c.change(*fresh);
    buildLoadSettlementList(*fresh);
    buildPointArrays(*fresh);

    c.change(*ws);
    rebuildListAndPoints(*ws);
    EXPECT_EQ(ws->listBuilds, builds + 1) << c.what;
    EXPECT_EQ(ws->loadSettlementRowCount, fresh->loadSettlementRowCount) << c.what;
    for (int j = 0; j < 4; ++j) EXPECT_EQ(ws->testRecords[j].downDisp, fresh->testRecords[j].downDisp) << c.what;
    EXPECT_EQ(ws->downwardStepPoints.size(), fresh->downwardStepPoints.size()) << c.what;
  }
}

// The open and an edit of one gauge cell each rebuild once, though the open draws the
// Q-s curve and an edit redraws it (both commands rebuild too).
TEST(RebuildOnce, OpenAndEditBuildOnce) {
  FormFixture x;
  const QString path = x.path(QStringLiteral("SZ1.zph"));
  ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(VKT_EXAMPLES_DIR)).filePath(QStringLiteral("self-balanced-SZ1.zph")), path));
  x.prompter.fileNames.push_back(path);
  x.f.refreshInfoLabels();  // the labels (and the project dialog) as start-up leaves them
  const unsigned before = x.ws.listBuilds;
  form2::openFile_Click(x.f);
  EXPECT_EQ(x.ws.listBuilds, before + 1);

  // The information labels show the opened test at once.
  EXPECT_EQ(x.f.labels[QStringLiteral("Label1_1")], QStringLiteral("试桩编号：SZ1"));
  EXPECT_TRUE(x.f.labels[QStringLiteral("Label1_0")].contains(QStringLiteral("SZ1")));
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::Form11));

  form2::connectGridEvents(x.f);
  const unsigned opened = x.ws.listBuilds;
  ASSERT_TRUE(x.f.fg2.beginEdit(5, 5));
  x.f.fg2.setEditText(QStringLiteral("12.34"));
  ASSERT_TRUE(x.f.fg2.commitEdit());
  EXPECT_EQ(x.ws.listBuilds, opened + 1);
  EXPECT_TRUE(x.ws.dataModified);
}

}  // namespace
}  // namespace vkt
