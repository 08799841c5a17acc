// 2D trigger areas (circle, box, capsule) with contact-begin detection on each
// physics step, and ray casts with a layer mask. Only what the game asks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Scene;

enum class AreaShape { Circle, Box, Capsule };

class TriggerArea : public Component {
 public:
  COVE_COMPONENT(TriggerArea)
  AreaShape shape = AreaShape::Circle;
  Vec2 offset{};
  float radius = 50;         // circle
  Vec2 size{100, 100};       // box and capsule (the capsule's long side is its axis)

  void Describe(Fields& f) const override;
  void Awake() override;
  void OnDestroy() override;

  // The points of a convex core: at most a box's four, kept inline, as a
  // shape is built for every moving area at every step.
  class Core {
   public:
    Core() = default;
    Core(std::initializer_list<Vec2> points);
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const Vec2& operator[](size_t i) const { return p_[i]; }
    const Vec2* data() const { return p_.data(); }
    const Vec2* begin() const { return p_.data(); }
    const Vec2* end() const { return p_.data() + n_; }

   private:
    std::array<Vec2, 4> p_{};
    uint8_t n_ = 0;
  };
  // The area in world space as a convex core (point, segment or quad) grown by a radius.
  struct WorldShape {
    Core core;
    float radius = 0;
  };
  WorldShape World() const;

 private:
  friend class Physics2D;
  // Contacts are kept by this id, never by address: a new area may be made
  // where a freed one lay.
  uint64_t contactId_ = 0;
  // The area as the last step it took part in saw it: an area that has not
  // moved since keeps the outcome of its exact tests.
  WorldShape lastShape_;
  long long lastStep_ = -1;
  // What lastShape_ was built from: the transforms from the area up, each
  // with its edit stamp, and the area's own settings. While they are all as
  // they were, the shape is too, and is not built again.
  struct Link {
    const RectTransform* transform;
    uint64_t stamp;
  };
  std::vector<Link> placedBy_;
  AreaShape placedShape_ = AreaShape::Circle;
  Vec2 placedOffset_{}, placedSize_{};
  float placedRadius_ = 0;
  bool PlacedAsBefore() const;
  void RememberPlacement();
};

bool Overlaps(const TriggerArea::WorldShape& a, const TriggerArea::WorldShape& b);

struct RayHit {
  GameObject* object = nullptr;
  Vec2 point{};
  float distance = 0;
};

class Physics2D {
 public:
  // Finds pairs of enabled areas on active objects that began to touch since
  // the last step, and tells the components of both objects. A contact whose
  // area is switched off, hidden or destroyed by an earlier delivery of the
  // same step is not delivered.
  void Step(Scene& scene);
  // The nearest area on a layer in the mask that the ray meets within distance.
  std::optional<RayHit> Raycast(const Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                uint32_t layerMask = 0xffffffffu) const;
  size_t contactCount() const { return touching_.size(); }
  void Add(TriggerArea& area);
  // The area and its contacts leave the world.
  void Remove(const TriggerArea& area);

 private:
  using Pair = std::pair<uint64_t, uint64_t>;  // area ids, the lower first
  void LiveAreas(std::vector<TriggerArea*>& out) const;
  // The pairs of live_ (by index, the lower first, in order) whose bounding
  // boxes meet. Needs still_ and boxes_ of the step.
  void PairsWithin();

  std::vector<Ref<TriggerArea>> areas_;  // in the order they woke
  std::vector<Pair> touching_;           // sorted
  uint64_t lastId_ = 0;
  long long steps_ = 0;
  // The exact tests of the last step, sorted by pair: most areas stand still
  // from one step to the next, and the exact test is the costly part.
  std::vector<std::pair<Pair, bool>> tested_;
  // A step's working lists, kept so that steps do not allocate.
  std::vector<TriggerArea*> live_;
  std::vector<Rect> boxes_;
  std::vector<char> still_;
  std::vector<std::pair<size_t, size_t>> near_;
  std::vector<std::pair<size_t, size_t>> merged_;  // where near_'s two runs meet
  std::vector<Pair> lastNear_;  // near_ of the last step, by area ids
  std::vector<std::pair<Pair, bool>> testing_;
  std::vector<Pair> now_;
};

}  // namespace cove
