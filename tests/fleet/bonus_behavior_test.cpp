// A floating bonus: its highlight switch and the hint a tap shows.
#include "fleet/bonus_behavior.h"

#include <cmath>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/camera.h"
#include "engine/ui.h"
#include "rewards/bonus_generator.h"
#include "fleet/bonus_point.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class BonusOnTheSea : public testing::SceneFixture {
 protected:
  BonusOnTheSea() {
    prefs.SetInt("GlobalResetting", Island::kResetVersion);
    scene->CreateObject("bus").AddComponent<EventManager>();
    // A sea area turned as the island's sea is, with one spawn point.
    GameObject& sea = scene->Instantiate(
        [](GameObject& root) {
          root.transform().SetLocalEulerAngles({0, 0, 30});
          root.AddComponent<BonusGenerator>().bonusDelay = 1000;
          GameObject& p = root.CreateChild("point");
          p.transform().SetLocalPosition({300, 500, 0});
          p.transform().SetLocalEulerAngles({0, 0, 15});
          p.AddComponent<BonusPoint>();
        },
        "sea");
    point = sea.child(0);
  }

  BonusBehavior& Place(bool withOutline = true, bool withHint = true) {
    Template t = [withOutline, withHint](GameObject& root) {
      root.SetTag("Bonus");
      root.transform().SetSizeDelta({80, 80});
      auto& b = root.AddComponent<BonusBehavior>();
      b.bonusSpeed = true;
      b.modifier = 1;
      b.textOnClick = "Ships sail through me";
      if (withOutline) b.outline = &root.AddComponent<Outline>();
      if (withHint) {
        b.textOnClickObject = [](GameObject& hint) {
          hint.transform().SetSizeDelta({300, 60});
          hint.CreateChild("label").AddComponent<Text>();
        };
      }
    };
    point->GetComponentInParent<BonusGenerator>()->SetBonus(point->transform(), t);
    return *point->child(0)->GetComponent<BonusBehavior>();
  }

  void Tap(const BonusBehavior& b) {
    const Vec3 at = b.transform().position();
    scene->PointerDown({at.x, at.y});
    scene->PointerUp({at.x, at.y});
    Frame();
  }

  GameObject* point = nullptr;
};

TEST_F(BonusOnTheSea, ATapShowsAnUprightHintAndLeavesTheBonusWhereItIs) {
  BonusBehavior& b = Place();
  Frame();
  Tap(b);
  GameObject* hint = b._textOnClick();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->parent(), &b.gameObject());
  EXPECT_EQ(hint->GetComponentInChildren<Text>(true)->text, "Ships sail through me");
  EXPECT_NEAR(std::remainder(hint->transform().eulerAngles().z, 360.0f), 0.0f, 1e-3f);
  EXPECT_FALSE(b.gameObject().destroyed());
  EXPECT_TRUE(point->GetComponent<BonusPoint>()->active);

  Ref<GameObject> first(hint);
  Tap(b);
  EXPECT_NE(b._textOnClick(), hint);  // the newest hint is the one kept
  EXPECT_FALSE(first);  // and replaces the first rather than stacking on it
  EXPECT_EQ(b.gameObject().childCount(), 1u);
}

TEST_F(BonusOnTheSea, AHintStandsTowardsTheMiddleOfTheScreenAndInsideIt) {
  // The default camera shows the design canvas: x from -562.5 to 562.5.
  scene->CreateObject("camera").AddComponent<Camera>();
  // The hint is put 80 above its bonus in the bonus's own frame, which the
  // sea and the point turn by 45 degrees: up and to the left on the screen.
  struct Case {
    const char* where;
    Vec3 point;        // in the turned sea
    float hintWidth;
    bool mirrorX, mirrorY;  // put on the other side of its bonus
    float expectedX;   // the hint's centre after the tap; NaN: where it was put
  } cases[] = {
      {"in the middle", {0, 0, 0}, 400, false, false, std::nanf("")},
      {"high up", {510, 866, 0}, 400, false, true, std::nanf("")},  // (8.7, 1000) on the screen
      {"at the right edge", {600, 0, 0}, 600, false, true, 562.5f - 300},
      {"at the left edge", {-600, 0, 0}, 600, true, false, -562.5f + 300},
      {"wider than the screen", {600, 0, 0}, 1400, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    for (auto& child : point->children()) child->Destroy();
    point->GetComponent<BonusPoint>()->active = false;
    Frame();
    point->transform().SetLocalPosition(c.point);
    BonusBehavior& b = Place();
    const float width = c.hintWidth;
    b.textOnClickObject = [width](GameObject& hint) {
      hint.transform().SetSizeDelta({width, 60});
      hint.transform().SetLocalPosition({0, 80, 0});
      hint.CreateChild("label").AddComponent<Text>();
    };
    // Bonuses land anywhere on their point; this one sits at its centre.
    b.transform().SetLocalPosition({0, 0, 0});
    Frame();
    Tap(b);
    ASSERT_NE(b._textOnClick(), nullptr);
    const Rect r = b._textOnClick()->transform().WorldRect();
    const Vec2 at = b.transform().position().xy();
    Vec2 put = b.transform().LocalToWorldPoint({0, 80});
    if (c.mirrorX) put.x = 2 * at.x - put.x;
    if (c.mirrorY) put.y = 2 * at.y - put.y;
    EXPECT_NEAR(r.center().x, std::isnan(c.expectedX) ? put.x : c.expectedX, 0.01f);
    EXPECT_NEAR(r.center().y, put.y, 0.01f);
  }
}

TEST_F(BonusOnTheSea, ABonusWithoutAHintIgnoresTaps) {
  BonusBehavior& b = Place(true, false);
  Frame();
  Tap(b);
  EXPECT_EQ(b._textOnClick(), nullptr);
  EXPECT_EQ(b.gameObject().childCount(), 0u);
}

TEST_F(BonusOnTheSea, LightingIsTheOutlineSwitch) {
  BonusBehavior& lit = Place();
  EXPECT_TRUE(lit.Lighting());  // as the template made it
  lit.SetLighting(false);
  EXPECT_FALSE(lit.Lighting());
  EXPECT_FALSE(lit.outline->enabled());

  point->GetComponent<BonusPoint>()->active = false;
  for (auto& c : point->children()) c->Destroy();
  Frame();
  BonusBehavior& plain = Place(false);
  EXPECT_FALSE(plain.Lighting());
  plain.SetLighting(true);  // nothing to switch
  EXPECT_FALSE(plain.Lighting());
}

}  // namespace
}  // namespace cove
