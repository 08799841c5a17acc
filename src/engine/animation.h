// Stand-ins for authored animation: named clips that take their length to
// play, so that "wait while it plays" waits as long as the real thing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace cove {

class RectTransform;

class Animation : public Component {
 public:
  COVE_COMPONENT(Animation)

  // When set, the default clip plays each time the object is shown.
  bool playAutomatically = false;
  void OnEnable() override {
    if (playAutomatically) Play();
  }

  // Clip name to length in seconds; the first added is the default clip.
  void AddClip(const std::string& name, float length) {
    clips_[name] = length;
    if (defaultClip_.empty()) defaultClip_ = name;
  }
  // A clip may carry its object to an anchored position over its length (a
  // panel sliding in or out); the object stays there after the clip.
  void SetPose(const std::string& clip, Vec2 anchoredPosition) { poses_[clip] = anchoredPosition; }
  bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
  float ClipLength(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second;
  }
  const std::string& defaultClip() const { return defaultClip_; }

  // Plays from the start; an unknown clip plays nothing and returns false.
  bool Play(const std::string& name = {}) {
    const std::string& clip = name.empty() ? defaultClip_ : name;
    if (!HasClip(clip)) return false;
    playing_ = clip;
    time_ = 0;
    ++plays_;
    poseFrom_ = CurrentPosition();
    if (ClipLength(clip) <= 0) Pose(1);
    return true;
  }
  void Stop() { playing_.clear(); time_ = 0; }
  bool isPlaying() const { return !playing_.empty(); }
  bool IsPlaying(const std::string& name) const { return playing_ == name; }
  const std::string& current() const { return playing_; }
  float time() const { return time_; }
  int playCount() const { return plays_; }

  void Update() override;

 private:
  Vec2 CurrentPosition() const;
  // Moves the object along the playing clip's pose, `t` from 0 to 1.
  void Pose(float t);

  std::map<std::string, float> clips_;
  std::string defaultClip_;
  std::string playing_;
  float time_ = 0;
  int plays_ = 0;
  std::map<std::string, Vec2> poses_;
  Vec2 poseFrom_{};
};


class Graphic;

// The scene's one switch for motion that is there only to look alive (waves,
// palms, smoke, wakes): off holds all of it still. The player's setting sets
// it; nothing of the game's rules reads it.
struct AmbientMotionSwitch {
  bool on = true;
  // The camera's view, read once a frame for all the motions that ask.
  long long viewFrame = -1;
  bool hasView = false;
  Rect view{};
};

// A looping motion of a decoration, worked out from the scene's clock alone
// (no state of its own beyond its resting pose), so two runs of a seed look
// alike and a still frame costs nothing. It never takes a press and moves
// only its own object.
class AmbientMotion : public Component {
 public:
  COVE_COMPONENT(AmbientMotion)

  enum class Kind {
    Sway,    // turns by ±angle degrees
    Bob,     // moves by ±move
    Travel,  // goes the length of move in the first `duty` of the cycle, fading in and out, then hides
    Pulse,   // its alpha breathes between `low` and full
    Blink,   // shown only in the first `duty` of the cycle
  };
  Kind kind = Kind::Bob;
  float period = 3;  // seconds a cycle
  float phase = 0;   // 0..1 into the cycle at time 0
  float angle = 0;
  Vec2 move{};
  float duty = 1;
  float low = 0.4f;
  // Shown only in these hours of the local clock (Skull Isle's eyes at
  // dusk and through the night); from > to runs over midnight. 0 to 24: always.
  int32_t fromHour = 0;
  int32_t toHour = 24;
  bool ShownAtHour(int hour) const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Describe(Fields& f) const override;

  // Where in the cycle the motion is at scene time t, 0..1.
  float CycleAt(double t) const;
  // In the world, a motion out of the camera's view waits where it is: the
  // pages the player is not looking at cost nothing.
  bool OutOfView() const;
  static constexpr int kViewCheckFrames = 6;

 private:
  void Apply(float u, bool still);

  Vec3 restPosition_{};
  Vec3 restAngles_{};
  float restAlpha_ = 1;
  AmbientMotionSwitch& Switch() const;

  Graphic* graphic_ = nullptr;
  // The scene's switch, which lives as long as the scene: asked twice a
  // frame by each of a hundred motions, it is looked up once.
  mutable AmbientMotionSwitch* switch_ = nullptr;
  bool inWorld_ = false;
  long long waitUntil_ = 0;  // out of view: the frame it looks again
  long long lookAgain_ = 0;  // in view: the frame it asks again whether it still is
  // Where the motion was, and how far it reaches, as of the edit stamps of
  // its chain of transforms: a motion waiting out of view does not move, so
  // its next look costs a walk up the chain, not its world matrix.
  struct Placed {
    const RectTransform* transform;
    uint64_t stamp;
  };
  mutable std::vector<Placed> placedBy_;
  mutable Vec2 placedAt_{};
  mutable Vec2 placedMove_{};
  mutable float placedReach_ = 0;
  bool rested_ = false;  // the still pose is in place: nothing to do while off
  int lastHour_ = -1;     // the hour the still pose was placed in
};

// "sway", "bob", "travel", "pulse", "blink"; false for any other name.
bool ParseAmbientKind(const std::string& name, AmbientMotion::Kind& out);

}  // namespace cove
