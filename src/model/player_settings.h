// PlayerSettings: the player's own choices. "TapTic": vibration on or off,
// on unless the player switched it off. "AmbientMotion": the sea, the islands
// and the wakes in motion, or a still screen; on unless switched off.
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
  bool AmbientMotion();
  void SetAmbientMotion(bool on);

 private:
  Island& island_;
};

}  // namespace cove
