// SettingsWindow: the settings panel behind the gear button. Shows each
// switch as it stands (sound effects, music, vibration, ambient motion), and resets the
// progress behind a confirmation: everything saved goes except the
// settings, and the game starts again from the beginning.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace cove {

class AmbientMotionSettings;
class Image;
class SoundSettings;
class TapTicGame;
class Text;

class SettingsWindow : public Component {
 public:
  COVE_COMPONENT(SettingsWindow)

  // Scene configuration.
  Ref<GameObject> window;
  Ref<GameObject> confirm;
  Ref<SoundSettings> sound;
  Ref<TapTicGame> vibration;
  Ref<AmbientMotionSettings> motion;
  Ref<Text> effectsState, musicState, vibrationState;  // "ON" or "OFF"
  Ref<Image> effectsSwitch, musicSwitch;  // coloured as they stand
  Ref<Text> motionState;
  Ref<Image> motionSwitch;
  Color onColor{0.18f, 0.75f, 0.44f, 1};
  Color offColor{0.9f, 0.22f, 0.27f, 1};

  void Open();
  void Close();
  void AskReset();
  void CancelReset();
  // Wipes the progress, keeps the settings, and has the game start anew.
  void ConfirmReset();

  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void Show();
};

}  // namespace cove
