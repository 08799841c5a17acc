// The settings panel and the progress reset.
#include "services/settings_window.h"

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "core/island.h"
#include "core/save_keys.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "services/ambient_motion_settings.h"
#include "services/kept_settings.h"
#include "services/sound_settings.h"
#include "services/tap_tic_game.h"

namespace cove {

namespace {

void SetState(Text* label, Image* background, bool on, const SettingsWindow& w) {
  if (label) label->text = on ? "ON" : "OFF";
  if (background) background->color = on ? w.onColor : w.offColor;
}

}  // namespace

void SettingsWindow::Open() {
  if (confirm) confirm->SetActive(false);
  if (window) window->SetActive(true);
  Show();
}

void SettingsWindow::Close() {
  if (confirm) confirm->SetActive(false);
  if (window) window->SetActive(false);
}

void SettingsWindow::AskReset() {
  if (confirm) confirm->SetActive(true);
}

void SettingsWindow::CancelReset() {
  if (confirm) confirm->SetActive(false);
}

void SettingsWindow::ConfirmReset() {
  Preferences& prefs = scene().prefs();
  // A reset is a wipe like any other: a copy first, or no reset.
  try {
    if (const std::string line = Island::KeepACopyBeforeWiping(prefs, "the reset progress"); !line.empty()) {
      scene().Log(line);
    }
  } catch (const std::exception& e) {
    scene().Log(std::string("the progress was not reset: ") + e.what());
    Close();
    return;
  }
  std::vector<std::pair<std::string, int32_t>> kept;
  for (const char* key : kKeptSettings) {
    if (prefs.HasKey(key)) kept.emplace_back(key, prefs.GetInt(key, 1));
  }
  // Done once this scene is gone, so nothing it still holds is saved again;
  // in one transaction, so a kill midway loses neither the save nor the settings.
  scene().RequestRestart([kept](Preferences& store) {
    store.Transaction([&] {
      store.DeleteAll();
      // A store of the current version: the next start does not wipe it again.
      store.SetInt("GlobalResetting", Island::kResetVersion);
      for (const auto& [key, value] : kept) store.SetInt(key, value);
    });
  });
  Close();
}

void SettingsWindow::Update() {
  // Each switch is flipped by its own component; the panel shows them as they stand.
  if (window && window->activeInHierarchy()) Show();
}

void SettingsWindow::Show() {
  if (sound) SetState(effectsState.get(), effectsSwitch.get(), sound->EffectsOn(), *this);
  if (sound) SetState(musicState.get(), musicSwitch.get(), sound->MusicOn(), *this);
  if (vibration) SetState(vibrationState.get(), nullptr, vibration->IsOn(), *this);
  if (motion) SetState(motionState.get(), motionSwitch.get(), motion->IsOn(), *this);
}

void SettingsWindow::Describe(Fields& f) const {
  f.Add("open", window && window->activeSelf());
  f.Add("confirming", confirm && confirm->activeSelf());
  f.Add("resetRequested", scene().restartRequested());
}

}  // namespace cove
