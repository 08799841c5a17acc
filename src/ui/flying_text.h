// FlyingText: the short-lived "+amount" label that floats up where a reward
// was collected, and the compact number text such labels use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class GameObject;
class Image;

class FlyingText : public Component {
 public:
  COVE_COMPONENT(FlyingText)

  // Which labels to show; the creator sets them right after creating the
  // label from its template, before its first frame.
  bool money = false;
  bool speed = false;
  bool wheel = false;
  bool reward = false;
  bool exp = false;

  // The five labels, hidden in the template; the creator writes their texts.
  Ref<GameObject> moneyText;
  Ref<GameObject> speedText;
  Ref<GameObject> wheelText;
  Ref<GameObject> rewardText;
  Ref<GameObject> expText;

  // Experience icons for the level tiers 1-24, 25-49 and 50 on.
  std::vector<std::string> sprites;
  Ref<Image> expImage;

  void SetReward(int32_t value);
  void SetExp(int32_t value);

  // Compact text of a whole number, in the game's short form: plain up to
  // 9999, then five characters and a suffix ("12.34K", "1.000M", "2.147B").
  static std::string CheckRange(int32_t value);

  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void ApplyTierSprite();
};

}  // namespace cove
