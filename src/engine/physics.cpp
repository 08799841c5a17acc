// Overlap tests between convex cores grown by radii: a circle is a point, a
// capsule a segment and a box a quad, so every pair is one distance check.
#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "engine/rect_transform.h"
#include "engine/scene.h"

namespace cove {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float PointSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = Dot(ab, ab);
  float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).Length();
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
         d4 != 0;
}

float SegmentSegment(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  if (SegmentsCross(a, b, c, d)) return 0;
  return std::min({PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b),
                   PointSegment(d, a, b)});
}

bool InsidePolygon(Vec2 p, const TriggerArea::Core& poly) {
  if (poly.size() < 3) return false;
  bool pos = false, neg = false;
  for (size_t i = 0; i < poly.size(); ++i) {
    float c = Cross(poly[(i + 1) % poly.size()] - poly[i], p - poly[i]);
    pos |= c > 0;
    neg |= c < 0;
  }
  return !(pos && neg);
}

// Whether two convex cores come within `limit` of each other. The nearest
// pair of edges decides, but any pair already within the limit settles it,
// which spares the rest of the edges for areas that overlap.
bool CoresWithin(const TriggerArea::Core& a, const TriggerArea::Core& b, float limit) {
  if (!a.empty() && InsidePolygon(a[0], b)) return 0 <= limit;
  if (!b.empty() && InsidePolygon(b[0], a)) return 0 <= limit;
  auto edges = [](const TriggerArea::Core& v, size_t i) {
    return std::pair<Vec2, Vec2>{v[i], v[(i + 1) % v.size()]};
  };
  size_t na = a.size() <= 2 ? std::max<size_t>(a.size() - 1, 1) : a.size();
  size_t nb = b.size() <= 2 ? std::max<size_t>(b.size() - 1, 1) : b.size();
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < na; ++i) {
    auto [p0, p1] = a.size() == 1 ? std::pair<Vec2, Vec2>{a[0], a[0]} : edges(a, i);
    for (size_t j = 0; j < nb; ++j) {
      auto [q0, q1] = b.size() == 1 ? std::pair<Vec2, Vec2>{b[0], b[0]} : edges(b, j);
      best = std::min(best, SegmentSegment(p0, p1, q0, q1));
      if (best <= limit) return true;
    }
  }
  return best <= limit;
}

Rect Bounds(const TriggerArea::WorldShape& w) {
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (Vec2 p : w.core) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0 - w.radius, y0 - w.radius, x1 - x0 + 2 * w.radius, y1 - y0 + 2 * w.radius};
}

// The same shape to the bit: then every test on it comes out the same.
bool SameShape(const TriggerArea::WorldShape& a, const TriggerArea::WorldShape& b) {
  return a.core.size() == b.core.size() && std::memcmp(&a.radius, &b.radius, sizeof a.radius) == 0 &&
         (a.core.empty() || std::memcmp(a.core.data(), b.core.data(), a.core.size() * sizeof(Vec2)) == 0);
}

// Touching edges count, as the exact test counts them.
bool BoxesMeet(const Rect& a, const Rect& b) {
  return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

}  // namespace

TriggerArea::Core::Core(std::initializer_list<Vec2> points) {
  if (points.size() > p_.size()) throw std::invalid_argument("a trigger area's core has at most four points");
  std::copy(points.begin(), points.end(), p_.begin());
  n_ = static_cast<uint8_t>(points.size());
}

TriggerArea::WorldShape TriggerArea::World() const {
  Affine m = transform().LocalToWorld();
  // Radii scale with the larger axis scale, as a 2D engine does.
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  WorldShape w;
  switch (shape) {
    case AreaShape::Circle:
      w.core = {m.Apply(offset)};
      w.radius = radius * std::max(sx, sy);
      break;
    case AreaShape::Box: {
      Vec2 h = size / 2;
      w.core = {m.Apply(offset + Vec2{-h.x, -h.y}), m.Apply(offset + Vec2{h.x, -h.y}),
                m.Apply(offset + Vec2{h.x, h.y}), m.Apply(offset + Vec2{-h.x, h.y})};
      break;
    }
    case AreaShape::Capsule: {
      bool vertical = size.y >= size.x;
      float r = (vertical ? size.x : size.y) / 2;
      float half = std::max(0.0f, (vertical ? size.y : size.x) / 2 - r);
      Vec2 axis = vertical ? Vec2{0, half} : Vec2{half, 0};
      w.core = {m.Apply(offset - axis), m.Apply(offset + axis)};
      w.radius = r * (vertical ? sx : sy);
      break;
    }
  }
  return w;
}

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

bool TriggerArea::PlacedAsBefore() const {
  if (placedShape_ != shape || !SameBits(placedOffset_, offset) || !SameBits(placedSize_, size) ||
      !SameBits(placedRadius_, radius)) {
    return false;
  }
  size_t k = 0;
  for (const RectTransform* t = &transform(); t; t = t->parent(), ++k) {
    if (k == placedBy_.size() || placedBy_[k].transform != t || placedBy_[k].stamp != t->editStamp()) return false;
  }
  return k == placedBy_.size();
}

void TriggerArea::RememberPlacement() {
  placedBy_.clear();
  for (const RectTransform* t = &transform(); t; t = t->parent()) placedBy_.push_back({t, t->editStamp()});
  placedShape_ = shape;
  placedOffset_ = offset;
  placedSize_ = size;
  placedRadius_ = radius;
}

void TriggerArea::Describe(Fields& f) const {
  f.Add("enabled", enabled());
  f.Add("shape", shape == AreaShape::Circle ? "circle" : shape == AreaShape::Box ? "box" : "capsule");
}

bool Overlaps(const TriggerArea::WorldShape& a, const TriggerArea::WorldShape& b) {
  return CoresWithin(a.core, b.core, a.radius + b.radius);
}

void TriggerArea::Awake() { scene().physics().Add(*this); }

void TriggerArea::OnDestroy() { scene().physics().Remove(*this); }

void Physics2D::Add(TriggerArea& area) {
  area.contactId_ = ++lastId_;
  areas_.emplace_back(&area);
}

void Physics2D::Remove(const TriggerArea& area) {
  std::erase_if(areas_, [&](const Ref<TriggerArea>& r) { return !r || r.get() == &area; });
  const uint64_t id = area.contactId_;
  std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

void Physics2D::LiveAreas(std::vector<TriggerArea*>& out) const {
  out.clear();
  for (auto& r : areas_) {
    if (r && r->isActiveAndEnabled()) out.push_back(r.get());
  }
}

namespace {
template <class It>
void SortUnlessSorted(It first, It last) {
  if (!std::is_sorted(first, last)) std::sort(first, last);
}
}  // namespace

void Physics2D::PairsWithin() {
  near_.clear();
  const size_t n = live_.size();
  // Two areas that both kept their shapes keep their boxes, and whether
  // those meet: last step's answer stands. Most areas stand still (islands,
  // borders, bonuses), so only the few that move are tested against the rest.
  // Areas are live in the order they woke, which is the order of their ids.
  // Searched from `from` on: the pairs come sorted, their first ids rising
  // and each second id above its first, so neither search looks back.
  auto indexOf = [&](uint64_t id, size_t from) {
    auto it = std::lower_bound(live_.begin() + static_cast<std::ptrdiff_t>(from), live_.end(), id,
                               [](const TriggerArea* a, uint64_t k) { return a->contactId_ < k; });
    return std::pair{static_cast<size_t>(it - live_.begin()), it != live_.end() && (*it)->contactId_ == id};
  };
  size_t firstFrom = 0;
  for (const auto& [a, b] : lastNear_) {
    const auto [i, hasA] = indexOf(a, firstFrom);
    firstFrom = i;
    if (!hasA) continue;
    const auto [j, hasB] = indexOf(b, i);
    if (hasB && still_[i] && still_[j]) near_.push_back(std::minmax(i, j));
  }
  // Those come in order already (ids and indices rise together); the pairs
  // of moving areas are sorted on their own and the two runs merged, where
  // sorting it all each step cost more than the tests.
  const size_t kept = near_.size();
  for (size_t i = 0; i < n; ++i) {
    if (still_[i]) continue;
    for (size_t j = 0; j < n; ++j) {
      // A pair of two that moved is tested once, from its first.
      if (j == i || (!still_[j] && j < i)) continue;
      if (BoxesMeet(boxes_[i], boxes_[j])) near_.push_back(std::minmax(i, j));
    }
  }
  const auto mid = near_.begin() + static_cast<std::ptrdiff_t>(kept);
  SortUnlessSorted(near_.begin(), mid);
  SortUnlessSorted(mid, near_.end());
  if (mid != near_.begin() && mid != near_.end() && !(*(mid - 1) < *mid)) {
    merged_.clear();
    std::merge(near_.begin(), mid, mid, near_.end(), std::back_inserter(merged_));
    std::swap(near_, merged_);
  }
  lastNear_.clear();
  for (const auto& [i, j] : near_) lastNear_.push_back({live_[i]->contactId_, live_[j]->contactId_});
}

void Physics2D::Step(Scene&) {
  std::erase_if(areas_, [](const Ref<TriggerArea>& r) { return !r; });
  ++steps_;
  if (areas_.empty()) {
    touching_.clear();
    tested_.clear();
    lastNear_.clear();
    return;
  }
  LiveAreas(live_);
  const std::vector<TriggerArea*>& areas = live_;
  boxes_.resize(areas.size());
  still_.assign(areas.size(), 0);
  for (size_t i = 0; i < areas.size(); ++i) {
    TriggerArea& a = *areas[i];
    const bool seenLastStep = a.lastStep_ == steps_ - 1;
    if (seenLastStep && a.PlacedAsBefore()) {
      still_[i] = 1;
    } else {
      const TriggerArea::WorldShape now = a.World();
      still_[i] = seenLastStep && SameShape(a.lastShape_, now);
      a.lastShape_ = now;
      a.RememberPlacement();
    }
    a.lastStep_ = steps_;
    // Bounding boxes first: most pairs are far apart, and the exact test is
    // the costly part of a step.
    boxes_[i] = Bounds(a.lastShape_);
  }
  // The keys below come in rising order (near_ is sorted, ids rise with
  // indices), so both sorted lists are read with cursors that only move on;
  // a key out of order starts them over.
  size_t testedAt = 0, touchingAt = 0;
  Pair lastKey{0, 0};
  auto lastOutcome = [&](const Pair& key) -> const bool* {
    while (testedAt < tested_.size() && tested_[testedAt].first < key) ++testedAt;
    return testedAt < tested_.size() && tested_[testedAt].first == key ? &tested_[testedAt].second : nullptr;
  };
  auto wasTouching = [&](const Pair& key) {
    while (touchingAt < touching_.size() && touching_[touchingAt] < key) ++touchingAt;
    return touchingAt < touching_.size() && touching_[touchingAt] == key;
  };
  PairsWithin();
  testing_.clear();
  now_.clear();
  struct Began {
    Ref<TriggerArea> a, b;
    Pair key;
  };
  std::vector<Began> began;
  // In the order of the areas, as every pair used to be visited: contacts
  // are told in that order.
  for (const auto& [i, j] : near_) {
    if (&areas[i]->gameObject() == &areas[j]->gameObject()) continue;
    Pair key = std::minmax(areas[i]->contactId_, areas[j]->contactId_);
    if (key < lastKey) testedAt = touchingAt = 0;
    lastKey = key;
    const bool* before = still_[i] && still_[j] ? lastOutcome(key) : nullptr;
    const bool meet = before ? *before : Overlaps(areas[i]->lastShape_, areas[j]->lastShape_);
    testing_.push_back({key, meet});
    if (!meet) continue;
    now_.push_back(key);
    if (!wasTouching(key)) began.push_back({areas[i], areas[j], key});
  }
  // Both follow near_'s order, so they are mostly sorted already.
  SortUnlessSorted(testing_.begin(), testing_.end());
  std::swap(tested_, testing_);
  SortUnlessSorted(now_.begin(), now_.end());
  std::swap(touching_, now_);
  // Deliveries run one after another, and each may switch areas off: a
  // contact counts only while both its areas are still live.
  auto live = [](const Began& c) {
    return c.a && c.b && c.a->isActiveAndEnabled() && c.b->isActiveAndEnabled();
  };
  auto tell = [&](const Began& c, GameObject& self, GameObject& other) {
    std::vector<Ref<Component>> list;
    for (auto& comp : self.components()) list.emplace_back(comp.get());
    for (auto& comp : list) {
      if (!live(c)) return;
      if (comp && comp->isActiveAndEnabled()) comp->OnTriggerEnter(other);
    }
  };
  for (const Began& c : began) {
    if (!live(c)) {
      // Nobody heard of it: it may begin anew once the area is back on.
      auto it = std::lower_bound(touching_.begin(), touching_.end(), c.key);
      if (it != touching_.end() && *it == c.key) touching_.erase(it);
      continue;
    }
    tell(c, c.a->gameObject(), c.b->gameObject());
    tell(c, c.b->gameObject(), c.a->gameObject());
  }
}

std::optional<RayHit> Physics2D::Raycast(const Scene&, Vec2 origin, Vec2 direction,
                                         float distance, uint32_t layerMask) const {
  float len = direction.Length();
  if (len == 0) return std::nullopt;
  Vec2 dir = direction / len;
  std::optional<RayHit> best;
  std::vector<TriggerArea*> live;
  LiveAreas(live);
  for (TriggerArea* a : live) {
    GameObject& o = a->gameObject();
    if (o.layer() < 0 || o.layer() > 31 || !(layerMask & (1u << o.layer()))) continue;
    TriggerArea::WorldShape w = a->World();
    TriggerArea::WorldShape ray{{origin, origin + dir * distance}, 0};
    if (!Overlaps(ray, w)) continue;
    // The first touching point along the ray, by halving the travelled length.
    float lo = 0, hi = distance;
    for (int i = 0; i < 32; ++i) {
      float mid = (lo + hi) / 2;
      TriggerArea::WorldShape part{{origin, origin + dir * mid}, 0};
      (Overlaps(part, w) ? hi : lo) = mid;
    }
    if (!best || hi < best->distance) best = RayHit{&o, origin + dir * hi, hi};
  }
  return best;
}

}  // namespace cove
