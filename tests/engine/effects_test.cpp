// The effect stand-ins: animator states and particle effects keep time, an
// animator state moves and fades its object, pools hand out their children.
#include <string>
#include <vector>

#include "engine/effects.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class Effects : public testing::SceneFixture {};

TEST_F(Effects, KeepTime) {
  GameObject& o = scene->CreateObject("fx");
  auto& anim = o.AddComponent<Animator>();
  anim.triggerLengths["Fly"] = 0.5f;
  auto& fx = o.AddComponent<ParticleEffect>();
  fx.duration = 0.3f;
  anim.SetTrigger("Fly");
  anim.SetTrigger("Unknown");  // recorded, plays nothing
  EXPECT_EQ(anim.fired(), (std::vector<std::string>{"Fly", "Unknown"}));
  EXPECT_TRUE(anim.isPlaying());
  EXPECT_TRUE(fx.isPlaying());  // plays when shown
  Run(0.35);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(anim.isPlaying());
  Run(0.2);
  EXPECT_FALSE(anim.isPlaying());
  // Hiding and showing an effect restarts it.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_TRUE(fx.isPlaying());
}

TEST_F(Effects, PoolsHandOutTheirChildrenInTurn) {
  EXPECT_EQ(CycleFirstChild(nullptr), nullptr);
  GameObject& pool = scene->CreateObject("pool");
  EXPECT_EQ(CycleFirstChild(&pool), nullptr);
  for (const char* n : {"a", "b", "c"}) pool.CreateChild(n);
  std::string order;
  for (int i = 0; i < 4; ++i) order += CycleFirstChild(&pool)->name();
  EXPECT_EQ(order, "abca");
}

TEST_F(Effects, AStateMovesAndFadesItsObjectThenRestsWhereItBegan) {
  GameObject& coin = scene->CreateObject("coin");
  coin.transform().SetLocalPosition({10, 20, 0});
  auto& label = coin.CreateChild("value").AddComponent<Text>();
  auto& anim = coin.AddComponent<Animator>();
  anim.triggerLengths["Fly"] = 1.0f;
  anim.motions["Fly"] = {{0, 100}, true};
  anim.SetTrigger("Fly");
  Run(0.5);
  EXPECT_NEAR(coin.transform().localPosition().y, 70, 2);
  EXPECT_NEAR(label.color.a, 0.5f, 0.03f);
  Run(0.6);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(coin.transform().localPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(label.color.a, 0.0f);
}

}  // namespace
}  // namespace cove
