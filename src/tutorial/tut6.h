// Tut6: last tutorial stage; passed at level 3. Its upgrade hint shows while
// the pier's next upgrade is affordable.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class Island;
class PierManager;

class Tut6 : public Component {
 public:
  COVE_COMPONENT(Tut6)

  // Scene configuration.
  Ref<PierManager> pier;
  Ref<GameObject> childUpgrade;  // the upgrade hint; the stage's first child when unset

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  bool UpgradeAffordable() const;

  Island* island_ = nullptr;
};

}  // namespace cove
