// Tutorial: the first-run tutorial's controller. It shows the stage object of
// the current stage, moves on when a stage watcher reports its goal, saves the
// reached stage (model/tutorial_record.h), and once every stage is passed
// shows what it kept hidden and hides itself for good.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "core/save_keys.h"
#include "engine/ref.h"

namespace cove {

class Tutorial : public Component {
 public:
  COVE_COMPONENT(Tutorial)

  // Scene configuration.
  std::vector<Ref<GameObject>> tutorials;    // the stage objects, in stage order
  std::vector<Ref<GameObject>> activateList;  // shown once the tutorial is complete
  std::string stageParameter = SaveKeys::kTutorialStage;

  // Ends the current stage and saves the next index.
  void NextStage();

  // Index of the current stage, as saved; the number of stage objects once complete.
  int32_t stage() const;
  bool Complete() const;
  // The stage object shown now, or null when complete or not configured.
  GameObject* CurrentStageObject() const;

  // What a watcher calls when its goal is met: finds the controller upward
  // from `searchFrom` and moves it on, but only when `watcher` is (or is
  // under) the stage object of the current stage, so a stray watcher cannot
  // skip stages. True when the stage was passed.
  static bool PassStage(const GameObject& watcher, const GameObject* searchFrom);
  // On a screen whose safe area does not start at the bottom edge, disables
  // the first active text label on the stage object or below it.
  static void SuppressTextOnInsetScreen(const GameObject& stageObject);

  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void Finish();
};

}  // namespace cove
