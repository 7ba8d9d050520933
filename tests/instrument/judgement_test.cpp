#include <gtest/gtest.h>

#include <vector>

#include "instrument/judgement.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

struct ListRow {
  float load;
  int minutes;
  float down;
  float up = 0;
};

struct JudgeFixture : FormFixture {
  JudgeFixture() {
    ws.stabilityInterval = 60;
    ws.stabilityCount = 2;
    ws.stableSettlement = 0.1f;
    ws.holdingTime = 90;
    ws.standardCode = 45;
    ws.controlState = 2;
  }
  // A previous step at 800 kN, then the given rows.
  void list(const std::vector<ListRow>& rows) {
    std::vector<ListRow> all{{800, 0, 0}, {800, 60, 0.5f}};
    all.insert(all.end(), rows.begin(), rows.end());
    for (size_t i = 0; i < all.size(); ++i) {
      DataRecord& r = ws.testRecords[int(i)];
      r.lsLoad = all[i].load;
      r.lsMinutes = QString::number(all[i].minutes);
      r.downDisp = all[i].down;
      r.upDisp = all[i].up;
    }
    ws.testRecords[int(all.size())].lsMinutes = kLsListEnd;
    ws.loadSettlementRowCount = int(all.size());
  }
  // The worked example: rows at 0 .. 120 minutes; the two compared differences given.
  void example(float d120, float d90, float up120 = 0, float up90 = 0) {
    list({{1000, 0, 1.0f},
          {1000, 5, 1.1f},
          {1000, 15, 1.2f},
          {1000, 30, 2.0f, 5.0f},
          {1000, 45, 2.0f, 5.0f},
          {1000, 60, 2.0f, 5.0f},
          {1000, 90, 2.0f + d90, 5.0f + up90},
          {1000, 120, 2.0f + d120, 5.0f + up120}});
  }
  int judgeDown() {
    stabilityOnList(ws, true, false);
    return ws.controlState;
  }
};

TEST(Stability, IntervalRuleOnTheWorkedExample) {
  struct Case {
    float d120, d90;
    int16_t code;
    int state;
  };
  const Case cases[] = {
      {0.05f, 0.05f, 45, 4},   // both within
      {0.2f, 0.05f, 45, 2},    // the last fails
      {0.05f, 0.2f, 45, 2},    // the earlier fails
      {0.1004f, 0.1f, 45, 4},  // 0.100 after rounding passes (at most)
      {0.098f, 0.05f, 3, 2},   // strict: 0.10 after rounding fails (below)
      {0.05f, 0.05f, 3, 2},    // strict takes count + 1 rows: row 60 meets row 0, 1 mm away
  };
  for (const Case& c : cases) {
    JudgeFixture fx;
    fx.ws.standardCode = c.code;
    fx.example(c.d120, c.d90);
    EXPECT_EQ(fx.judgeDown(), c.state) << c.d120 << " " << c.d90 << " code " << c.code;
  }
}

TEST(Stability, PreparationStops) {
  {
    JudgeFixture fx;
    fx.ws.holdingTime = 121;
    fx.example(0, 0);
    EXPECT_EQ(fx.judgeDown(), 2);
  }
  {
    JudgeFixture fx;
    fx.ws.stabilityCount = 11;  // more than the list's last row
    fx.example(0, 0);
    EXPECT_EQ(fx.judgeDown(), 2);
  }
  {
    JudgeFixture fx;
    fx.ws.stabilityCount = 0;  // no reference row under the interval rule
    fx.example(0, 0);
    EXPECT_EQ(fx.judgeDown(), 2);
  }
  {
    JudgeFixture fx;
    fx.ws.stabilityCount = 0;  // the strict rule judges row L alone
    fx.ws.standardCode = 3;
    fx.example(0.05f, 0);
    EXPECT_EQ(fx.judgeDown(), 4);
  }
  {
    JudgeFixture fx;
    fx.list({{1000.5f, 0, 1}, {1000.5f, 60, 1}, {1000.5f, 120, 1}});  // not a whole load
    EXPECT_EQ(fx.judgeDown(), 2);
  }
}

TEST(Stability, ConvergenceRule) {
  struct Case {
    float first, second;
    int state;
  };
  for (const Case& c : {Case{0.05f, 0.05f, 4}, Case{0.05f, 0.04f, 4}, Case{0.04f, 0.05f, 2}}) {
    JudgeFixture fx;
    fx.ws.standardCode = 1;
    fx.ws.holdingTime = 0;
    fx.list({{1000, 0, 1.0f}, {1000, 30, 1.0f + c.first}, {1000, 60, 1.0f + c.first + c.second}});
    EXPECT_EQ(fx.judgeDown(), c.state) << c.first << " " << c.second;
  }
}

TEST(Stability, BothGroupsGoOnAfterAFailedComparisonExceptUnderCodeZero) {
  // Upward: the row 60 minutes back differs by 0.15, the row before it (same step) by 0.08.
  auto setUp = [](JudgeFixture& fx) {
    fx.ws.stabilityCount = 1;
    fx.list({{1000, 0, 1, 4.98f}, {1000, 30, 1, 5.07f}, {1000, 60, 1, 5.0f}, {1000, 120, 1, 5.15f}});
  };
  JudgeFixture fx45;
  setUp(fx45);
  stabilityOnList(fx45.ws, true, true);
  EXPECT_EQ(fx45.ws.controlState, 4);
  JudgeFixture fx0;
  fx0.ws.standardCode = 0;
  setUp(fx0);
  stabilityOnList(fx0.ws, true, true);
  EXPECT_EQ(fx0.ws.controlState, 2);
  JudgeFixture up;
  setUp(up);
  stabilityOnList(up.ws, false, true);  // a single group ends at the first failure
  EXPECT_EQ(up.ws.controlState, 2);
}

TEST(Rebound, SixtyMinutesAndAPositiveTarget) {
  struct Case {
    int lastMinutes;
    int32_t target;
    int state;
  };
  for (const Case& c : {Case{60, 400, 9}, Case{59, 400, 5}, Case{60, 0, 5}}) {
    JudgeFixture fx;
    fx.ws.controlState = 5;
    fx.ws.holdingTime = 120;  // not used by the rebound
    fx.ws.stabilityInterval = 30;
    fx.ws.controlLoad = c.target;
    fx.list({{400, 0, 3}, {400, 15, 2.95f}, {400, c.lastMinutes - 30, 2.9f}, {400, c.lastMinutes, 2.9f}});
    reboundOnList(fx.ws, true, false);
    EXPECT_EQ(fx.ws.controlState, c.state) << c.lastMinutes << " " << c.target;
  }
}

TEST(Rebound, EqualDifferencePassesAndCountZeroNever) {
  JudgeFixture fx;
  fx.ws.controlState = 6;
  fx.ws.controlLoad = 400;
  fx.ws.stabilityCount = 1;
  fx.list({{400, 0, 3}, {400, 60, 2.9f}});
  reboundOnList(fx.ws, true, false);
  EXPECT_EQ(fx.ws.controlState, 9);
  JudgeFixture none;
  none.ws.controlState = 6;
  none.ws.controlLoad = 400;
  none.ws.stabilityCount = 0;
  none.list({{400, 0, 3}, {400, 60, 3}});
  reboundOnList(none.ws, true, false);
  EXPECT_EQ(none.ws.controlState, 6);
}

}  // namespace
}  // namespace vkt
