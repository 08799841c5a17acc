// TutorialRecord: the first-run tutorial's saved stage, under the tutorial's
// stage key ("tutorial_stage"): the index of the current stage, the number
// of stages once complete. It only grows.
#pragma once

#include <cstdint>
#include <string>

namespace cove {

class Island;
class Scene;

class TutorialRecord {
 public:
  static TutorialRecord& Of(Scene& scene, const std::string& stageKey);

  TutorialRecord(Island& island, const std::string& stageKey);
  // Creates the key a new save lacks: the first stage.
  void Init();

  // A damaged save below zero reads as the first stage.
  int32_t stage() const;
  void SetStage(int32_t stage);

 private:
  Island& island_;
  std::string key_;
};

}  // namespace cove
