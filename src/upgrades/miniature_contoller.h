// MiniatureContoller: one pier's miniature under the ship upgrade window —
// icon, level text, grey tint, the "can buy now" light and the focus back-light.
#pragma once

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace cove {

class Island;
class PierManager;

class MiniatureContoller : public Component {
 public:
  COVE_COMPONENT(MiniatureContoller)

  // Tint of a ship the player cannot have yet.
  static constexpr Color kGrey{0.35f, 0.35f, 0.35f, 1.0f};

  // Scene configuration.
  Ref<Text> level;
  Ref<Image> icon;
  Ref<GameObject> backLight;
  Ref<GameObject> Light;

  // Binds the pier shown and refreshes at once.
  void SetInfo(PierManager* pier);
  void UpdateInfo();
  void UpdateInfo(const EventArgs&);
  // Hides the back-light of every miniature in the row, then shows this one's.
  void FocusThis();
  void UnfocusThis();

  PierManager* pier() const { return pier_.get(); }
  GameObject* parent() const { return parent_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) const override;

 private:
  Island* island_ = nullptr;
  Ref<GameObject> parent_;
  Ref<PierManager> pier_;
};

}  // namespace cove
