// Stand-ins for authored effects: animator triggers, particle effects with a
// duration, and wake trails. They keep time so that waits on them are honest.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/math.h"

namespace cove {

class Graphic;

class GameObject;

// An animation controller driven by named triggers. Each trigger may name a
// state length; the animator is "playing" for that long after the trigger.
class Animator : public Component {
 public:
  COVE_COMPONENT(Animator)
  std::map<std::string, float> triggerLengths;
  // What a state looks like, for states that move their object: it travels
  // by `move` over the state's length and, with fade, its graphics fade out;
  // at the end it is back where it started, fully faded.
  struct Motion {
    Vec2 move{};
    bool fade = false;
  };
  std::map<std::string, Motion> motions;
  // 0..1 through the running state.
  float progress() const;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  const std::vector<std::string>& fired() const { return fired_; }
  const std::string& state() const { return state_; }
  bool isPlaying() const { return !state_.empty(); }
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void ApplyMotion(float t);

  std::vector<std::string> fired_;
  std::string state_;
  float left_ = 0;
  float length_ = 0;
  Vec3 origin_{};
  // The running state's motion and the graphics it fades, found when the
  // state starts: a fade is applied every frame, and the walk of the
  // subtree (a cast per component) cost more than the fade itself.
  const Motion* motion_ = nullptr;
  std::vector<Ref<Graphic>> fading_;
};

class ParticleEffect : public Component {
 public:
  COVE_COMPONENT(ParticleEffect)
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  std::string sprite;  // what the burst is drawn with; empty: a plain square
  Color color{1, 0.9f, 0.4f, 1};  // its tint as it starts; it fades out from there

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  void OnEnable() override {
    if (playOnAwake) Play();
  }
  void Update() override;

 private:
  bool playing_ = false;
  float time_ = 0;
};

// A ship's wake: whether it emits and how long its points live. It keeps
// where its object was a few times a second (a fixed ring, nothing allocated
// in play), and the drawing fades those points out behind it. The scene's
// ambient switch turned off leaves the sea without wakes.
class Trail : public Component {
 public:
  COVE_COMPONENT(Trail)
  bool emitting = true;
  float time = 1.0f;  // lifetime of the trail's points, seconds
  std::string sprite = "wake";

  static constexpr int kPoints = 16;
  static constexpr float kSpacing = 0.08f;  // seconds between two points
  struct Point {
    Vec2 world{};
    double born = -1;  // scene time; below 0: unused
  };
  // The points still alive, oldest first, with their age 0..1 of `time`.
  template <class F>
  void ForEachPoint(double now, F&& f) const {
    if (time <= 0) return;
    for (int i = 0; i < kPoints; ++i) {
      const Point& p = points_[(next_ + i) % kPoints];
      if (p.born < 0) continue;
      const float age = static_cast<float>((now - p.born) / time);
      if (age < 1) f(p.world, age);
    }
  }
  void Clear();

  void OnEnable() override { Clear(); }
  void Update() override;
  void Describe(Fields& f) const override {
    f.Add("emitting", emitting);
    f.Add("time", time);
  }

 private:
  Point points_[kPoints];
  int next_ = 0;
  double last_ = -1;
};

// An object pool is a parent whose children are reused in turn: this takes
// the first child, moves it to the end and returns it (null for an empty or
// missing pool).
GameObject* CycleFirstChild(GameObject* pool);

}  // namespace cove
