// PlayerSettings: the player's own choices. "TapTic": vibration on or off,
// on unless the player switched it off. "AmbientMotion": the sea, the islands
// and the wakes in motion, or a still screen; written only when the player
// chooses, so that until then the game can follow the system's setting.
#pragma once

namespace cove {

class Island;
class Scene;

class PlayerSettings {
 public:
  explicit PlayerSettings(Scene& scene);
  static PlayerSettings& Of(Scene& scene);

  // Creates the setting as on when missing.
  bool TapTic();
  void SetTapTic(bool on);
  // The player's choice, or byDefault while they have made none (nothing is written).
  bool AmbientMotion(bool byDefault);
  bool AmbientMotionChosen() const;
  void SetAmbientMotion(bool on);

 private:
  Island& island_;
};

}  // namespace cove
