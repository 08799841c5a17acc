// Window buttons and the first-frame offline-reward window.
#include "progression/button_manager.h"

namespace cove {

void ButtonManager::Start() {
  // The offline reward decides on its own first frame whether there is
  // anything to collect, and hides the window again when not.
  if (offlineRewardWindow) offlineRewardWindow->SetActive(true);
}

void ButtonManager::OpenWindow(GameObject* window) {
  if (window) window->SetActive(true);
}

void ButtonManager::CloseWindow(GameObject* window) {
  if (window) window->SetActive(false);
}

}  // namespace cove
