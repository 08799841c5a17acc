// The model's records: made on first use with the starting values a new save
// lacks, reading and writing the save itself, shared by name, and made anew
// after the store is wiped.
#include <gtest/gtest.h>

#include "core/island.h"
#include "model/daily_record.h"
#include "model/lifebuoy_record.h"
#include "model/pier_record.h"
#include "model/ship_detail.h"
#include "model/wheel_record.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class Records : public testing::SceneFixture {
 protected:
  Records() {
    Island::Instance(*scene);  // a fresh store is wiped once, when the store loads
    details[0].name = "Hull";
    details[1].name = "Sail";
    details[2].name = "Guns";
    details[0].currentLvl = 1;  // a hull that comes with its first level
    for (ShipDetail& d : details) d.maxLvl = 5;
  }
  PierRecord& Sloop() { return PierRecord::Of(*scene, "Sloop", details, 0.8f, "sloop", false); }

  ShipDetails details;
};

TEST_F(Records, AFirstUseCreatesWhatANewSaveLacksAndKeepsWhatItHas) {
  prefs.SetInt("Sloop_Sail", 4);
  PierRecord& r = Sloop();
  EXPECT_EQ(prefs.GetInt("Sloop_Hull"), 1);
  EXPECT_EQ(prefs.GetInt("Sloop_Sail"), 4);
  EXPECT_EQ(prefs.GetFloat("Sloop_size"), 0.8f);
  EXPECT_EQ(prefs.GetString("Sloop_shipIcon"), "sloop");
  EXPECT_FALSE(prefs.HasKey("Sloop_blackMark"));
  EXPECT_EQ(r.levels(), (DetailLevels{1, 4, 0}));
  EXPECT_FALSE(r.shipExist());
}

TEST_F(Records, ARecordReadsAndWritesTheSaveItself) {
  PierRecord& r = Sloop();
  r.SetLevel(2, 3);
  EXPECT_EQ(prefs.GetInt("Sloop_Guns"), 3);
  // A write that did not go through the record is what the record reads.
  prefs.SetInt("Sloop_shipExist", 1);
  EXPECT_TRUE(r.shipExist());
  // One name, one record: two piers of one ship share their state.
  EXPECT_EQ(&Sloop(), &r);
}

TEST_F(Records, AfterTheStoreIsResetRecordsStartOverFromTheirStartingValues) {
  PierRecord& pier = Sloop();
  LifebuoyRecord& lifebuoys = LifebuoyRecord::Of(*scene, "GlobalSpins1");
  pier.SetSize(1.4f);
  pier.SetShipIcon("sloop_gold");
  lifebuoys.SetCurrent(9);
  Island::Instance(*scene).Resetting();
  EXPECT_EQ(&Sloop(), &pier);
  EXPECT_EQ(pier.levels(), (DetailLevels{1, 0, 0}));
  EXPECT_FLOAT_EQ(pier.size(), 0.8f);
  EXPECT_EQ(pier.shipIcon(), "sloop");
  EXPECT_EQ(LifebuoyRecord::Of(*scene, "GlobalSpins1").current(), 3);
  EXPECT_EQ(lifebuoys.level(), 1);
}

TEST(NextDetail, TheFirstDetailBelowItsMaximumInOrder) {
  ShipDetails d;
  d[0].maxLvl = 2;
  d[1].maxLvl = 0;  // a detail with nothing to raise is passed over
  d[2].maxLvl = 3;
  struct Case {
    DetailLevels levels;
    int next;
  } cases[] = {
      {{0, 0, 0}, 0}, {{1, 0, 3}, 0}, {{2, 0, 0}, 2}, {{2, 0, 2}, 2},
      {{2, 0, 3}, kNoDetail},
      {{5, 0, 1}, 2},  // a level above its maximum (the scene lowered it) counts as full
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextDetail(d, c.levels), c.next) << c.levels[0] << c.levels[1] << c.levels[2];
  }
}

TEST(ShipPicture, TheLastDetailRaisedNamesThePictureItsLevelsGave) {
  ShipDetails d;
  d[0].shipSprites = {"hull1", "hull2"};
  d[1].shipSprites = {"sail1"};
  // The guns give no picture of their own.
  struct Case {
    DetailLevels levels;
    const char* picture;
  } cases[] = {
      {{0, 0, 0}, "base"},  {{1, 0, 0}, "hull1"}, {{2, 0, 0}, "hull2"},
      {{5, 0, 0}, "hull2"},  // past its list: the list's last picture stays
      {{5, 1, 0}, "sail1"}, {{5, 3, 0}, "sail1"},
      {{5, 3, 2}, "sail1"},  // a detail without pictures keeps the one before
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShipPicture(d, c.levels, "base"), c.picture) << c.levels[0] << c.levels[1] << c.levels[2];
  }
  for (const char* own : {"base", "hull1", "hull2", "sail1"}) EXPECT_TRUE(IsShipPicture(d, "base", own)) << own;
  for (const char* other : {"ship_2", "", "guns1"}) EXPECT_FALSE(IsShipPicture(d, "base", other)) << other;
}

TEST(ShipDetailPrice, GrowsByTheIncreasePerLevelBought) {
  ShipDetail d;
  d.startCostMantissa = 1;
  d.startCostExponent = 2;
  d.costIncreaseMantissa = 5;
  d.costIncreaseExponent = 1;
  EXPECT_EQ(d.Price(0), BigDigit(100));
  EXPECT_EQ(d.Price(2), BigDigit(200));
}

TEST(WheelSteps, TheStepReachedAndItsFactors) {
  const std::vector<int32_t> levels{5, 10, 20};
  const std::vector<float> modifiers{2, 1.5f};
  EXPECT_EQ(ReachedStep(levels, 4), 0);
  EXPECT_EQ(ReachedStep(levels, 12), 10);
  EXPECT_EQ(ReachedStep(levels, 99), 20);
  EXPECT_EQ(FactorsUpTo(levels, modifiers, 10), (std::vector<float>{2, 1.5f}));
  // More steps than factors: the factors there are.
  EXPECT_EQ(FactorsUpTo(levels, modifiers, 20), (std::vector<float>{2, 1.5f}));
  EXPECT_TRUE(FactorsUpTo(levels, modifiers, 12).empty());
}

TEST_F(Records, ADailyClaimIsOpenedByStampingANewDateAndTakenOnce) {
  DailyRecord& daily = DailyRecord::Of(*scene);
  // A fresh game: last year's date, so a reward waits today.
  EXPECT_EQ(daily.year(), clock.Now().Year() - 1);
  EXPECT_FALSE(daily.ClaimedOn(clock.Now()));
  EXPECT_FALSE(daily.TakeClaim());
  daily.StampClaimDate(clock.Now());
  EXPECT_TRUE(daily.ClaimedOn(clock.Now()));
  // A second stamp the same day opens nothing more.
  daily.StampClaimDate(clock.Now());
  EXPECT_TRUE(daily.TakeClaim());
  EXPECT_FALSE(daily.TakeClaim());
  // The next day opens the next one.
  daily.StampClaimDate(clock.Now().AddDays(1));
  EXPECT_TRUE(daily.TakeClaim());
}

}  // namespace
}  // namespace cove
