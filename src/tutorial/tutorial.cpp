// The tutorial controller: stage display, stage changes and their save, and
// the finish.
#include "tutorial/tutorial.h"

#include "model/tutorial_record.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

// Derives the whole display from one saved index, which means complete once it reaches the number
// of stage objects. Start hides the other stages, and Update activates the current one. A
// watcher's PassStage leads to NextStage, which only hides the old object and saves the new index;
// the controller's next Update shows the following stage or finishes.
int32_t Tutorial::stage() const { return TutorialRecord::Of(scene(), stageParameter).stage(); }

bool Tutorial::Complete() const { return stage() >= static_cast<int32_t>(tutorials.size()); }

GameObject* Tutorial::CurrentStageObject() const {
  if (Complete()) return nullptr;
  return tutorials[static_cast<size_t>(stage())].get();
}

void Tutorial::Start() {
  if (Complete()) {
    Finish();
    return;
  }
  // Only the current stage's hints may show, and only its watcher may run.
  const int32_t current = stage();
  for (size_t i = 0; i < tutorials.size(); ++i) {
    if (static_cast<int32_t>(i) == current) continue;
    if (GameObject* o = tutorials[i].get()) o->SetActive(false);
  }
}

void Tutorial::Update() {
  if (Complete()) {
    Finish();
    return;
  }
  GameObject* current = CurrentStageObject();
  if (current && !current->activeInHierarchy()) current->SetActive(true);
}

void Tutorial::NextStage() {
  if (Complete()) return;  // nothing left to end
  // Must come before the index moves, because CurrentStageObject looks the object up by the saved
  // stage.
  if (GameObject* current = CurrentStageObject()) current->SetActive(false);
  TutorialRecord& record = TutorialRecord::Of(scene(), stageParameter);
  record.SetStage(record.stage() + 1);
}

void Tutorial::Finish() {
  for (const Ref<GameObject>& o : activateList) {
    if (o) o->SetActive(true);
  }
  gameObject().SetActive(false);
}

bool Tutorial::PassStage(const GameObject& watcher, const GameObject* searchFrom) {
  Tutorial* t = searchFrom ? searchFrom->GetComponentInParent<Tutorial>() : nullptr;
  if (!t) return false;
  GameObject* current = t->CurrentStageObject();
  // Once a stage has passed, a repeated call from its watcher fails here, since the current object
  // is already the next one.
  if (!current || !(&watcher == current || watcher.IsChildOf(*current))) return false;
  t->NextStage();
  return true;
}

void Tutorial::SuppressTextOnInsetScreen(const GameObject& stageObject) {
  const Rect& safe = stageObject.scene().screen().safeArea;
  // Equal only when the area starts at y = 0: with y = 30 and height = 800, yMax is 830 and the
  // label is disabled.
  if (safe.yMax() == safe.height) return;
  if (Text* label = stageObject.GetComponentInChildren<Text>()) label->SetEnabled(false);
}

void Tutorial::Describe(Fields& f) const {
  f.Add("stage", stage());
  f.Add("stages", static_cast<int32_t>(tutorials.size()));
  f.Add("stageParameter", stageParameter);
}

}  // namespace cove
