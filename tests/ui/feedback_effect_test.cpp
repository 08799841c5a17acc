// Shake, pop and flash: seen while they run, and the object exactly as it
// was once they end, however the presses come.
#include "ui/feedback_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

using Kind = FeedbackEffect::Kind;

// Neither the position, the x and y scale nor the colour is a plain zero, one or white, so an
// effect that ended by resetting to such values would fail the checks.
constexpr Vec2 kRestPos{30, -12};
constexpr Vec3 kRestScale{0.8f, 0.8f, 1};
constexpr Color kRestColor{0.2f, 0.4f, 0.6f, 0.9f};

class FeedbackEffects : public testing::SceneFixture {
 protected:
  FeedbackEffects() {
    GameObject& o = scene->CreateObject("button");
    o.transform().SetAnchoredPosition(kRestPos);
    o.transform().SetLocalScale(kRestScale);
    text = &o.AddComponent<Text>();
    text->color = kRestColor;
    effect = &o.AddComponent<FeedbackEffect>();
    object = &o;
    Frame();
  }

  void Start(Kind k) {
    if (k == Kind::Shake) effect->Shake();
    if (k == Kind::Pop) effect->Pop();
    if (k == Kind::Flash) effect->Flash();
  }
  // How far the object is from rest, in position, scale and colour.
  float Away() const {
    const RectTransform& t = object->transform();
    // Scale and green are weighted by 100 to be comparable with position: a scale going from 0.8
    // to 0.9 counts as 10, like a move of 10 units.
    return std::abs(t.anchoredPosition().x - kRestPos.x) + std::abs(t.anchoredPosition().y - kRestPos.y) +
           100 * std::abs(t.localScale().x - kRestScale.x) + 100 * std::abs(text->color.g - kRestColor.g);
  }
  // Equality is exact on purpose: an effect that undid its offsets step by step could leave a
  // rounding error and fail here.
  void ExpectAtRest() const {
    const RectTransform& t = object->transform();
    EXPECT_EQ(t.anchoredPosition().x, kRestPos.x);
    EXPECT_EQ(t.anchoredPosition().y, kRestPos.y);
    EXPECT_EQ(t.localScale().x, kRestScale.x);
    EXPECT_EQ(t.localScale().y, kRestScale.y);
    EXPECT_EQ(t.localScale().z, kRestScale.z);
    EXPECT_EQ(text->color, kRestColor);
    EXPECT_EQ(effect->playing(), Kind::None);
  }

  GameObject* object = nullptr;
  Text* text = nullptr;
  FeedbackEffect* effect = nullptr;
};

struct Press {
  double at;  // seconds after the first
  Kind kind;
};

struct Case {
  const char* name;
  // Must be in ascending order of time, since the loop only looks at the next press.
  std::vector<Press> presses;
};

TEST_F(FeedbackEffects, EveryRunOfPressesEndsWithTheObjectAsItWas) {
  const Case cases[] = {
      {"a shake", {{0, Kind::Shake}}},
      {"a pop", {{0, Kind::Pop}}},
      {"a flash", {{0, Kind::Flash}}},
      {"a second shake mid-shake", {{0, Kind::Shake}, {0.1, Kind::Shake}}},
      {"a pop mid-shake", {{0, Kind::Shake}, {0.15, Kind::Pop}}},
      {"three pops in quick succession", {{0, Kind::Pop}, {0.05, Kind::Pop}, {0.2, Kind::Pop}}},
      {"a shake mid-flash", {{0, Kind::Flash}, {0.1, Kind::Shake}}},
      {"a flash mid-pop", {{0, Kind::Pop}, {0.25, Kind::Flash}}},
  };
  // The cases share one object, so anything a case leaves behind carries into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double start = scene->time();
    float furthest = 0;
    size_t next = 0;
    // One second outlasts the latest press, at 0.25, plus an effect of about a third of a second.
    while (scene->time() - start < 1.0) {
      // The 1e-9 keeps a press from slipping a frame when summed frame times fall a hair short of
      // its moment.
      while (next < c.presses.size() && scene->time() - start >= c.presses[next].at - 1e-9) {
        Start(c.presses[next++].kind);
      }
      Frame();
      // Sampled after each frame, because the final check alone would also pass for an effect that
      // did nothing.
      furthest = std::max(furthest, Away());
    }
    EXPECT_GT(furthest, 1.0f) << "the effect was never seen";
    ExpectAtRest();
  }
}

TEST_F(FeedbackEffects, TheEffectLastsAboutAThirdOfASecondEvenInLongFrames) {
  effect->Shake();
  Run(0.2);
  // Still playing at 0.2 s and over by 0.35 s, which brackets the length.
  EXPECT_EQ(effect->playing(), Kind::Shake);
  Run(0.15);
  ExpectAtRest();
  // One frame longer than the whole effect lands on rest too.
  effect->Pop();
  Frame(1.0 / 3);
  ExpectAtRest();
}

TEST_F(FeedbackEffects, HiddenMidEffectTheObjectIsBackAtOnceAndAHiddenOneStaysStill) {
  effect->Shake();
  Run(0.1);
  // No frame runs before the check, so hiding itself has to restore the object.
  object->SetActive(false);
  ExpectAtRest();
  // A press while hidden is dropped: nothing is playing after the next frame.
  effect->Pop();
  Frame();
  ExpectAtRest();
  object->SetActive(true);
  Run(0.5);
  ExpectAtRest();
}

TEST_F(FeedbackEffects, TheRestIsWhereverTheObjectStandsWhenAnEffectStarts) {
  effect->Pop();
  Run(0.5);
  object->transform().SetAnchoredPosition({-5, 7});
  effect->Shake();
  Run(0.1);
  // Pressed while the object is displaced; taking that spot as the new rest would leave it off
  // {-5, 7}.
  effect->Shake();
  Run(0.5);
  EXPECT_EQ(object->transform().anchoredPosition().x, -5);
  EXPECT_EQ(object->transform().anchoredPosition().y, 7);
}

}  // namespace
}  // namespace cove
