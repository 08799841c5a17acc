// Transform geometry. Rotations follow the usual z, then x, then y order, and
// the 3D result is seen straight down the z axis, so a half turn about y
// mirrors an object left to right as a 2D game expects.
#include "engine/rect_transform.h"

#include <numbers>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace cove {

namespace {

// For a root the anchors then have nothing to stretch over: its size is just sizeDelta_ and its
// local position just anchoredPosition_.
Rect ParentRect(const RectTransform* parent) {
  return parent ? parent->rect() : Rect{};
}

}  // namespace

// The first stamp comes from the owner's scene, so the owner must already be able to give its
// scene when its transform is built.
RectTransform::RectTransform(GameObject& owner) : owner_(owner), editStamp_(owner.scene().NextEditStamp()) {}

// Only this object's matrix goes. The children's matrices are built from this rect, not from its
// position, turn or scale, so they still hold; a change to the rect itself goes through Resized().
void RectTransform::Edited() {
  localKept_ = false;
  editStamp_ = owner_.scene().NextEditStamp();
}

Vec2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRect(parent())); }

// The pivot picks the point between the two anchors. With a parent rect from x = -100, 200 wide,
// and anchors 0.25 and 0.75, lo.x is -50 and hi.x is 50; a pivot of 0.5 gives 0, a pivot of 0
// gives -50.
Vec2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
  Vec2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  Vec2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  return {Lerp(lo.x, hi.x, pivot_.x), Lerp(lo.y, hi.y, pivot_.y)};
}

Rect RectTransform::rect() const {
  if (!rectKept_) {
    rect_ = RectIn(ParentRect(parent()));
    rectKept_ = true;
  }
  return rect_;
}

void RectTransform::ForgetRect() {
  if (!rectKept_) return;
  rectKept_ = false;
  for (auto& child : owner_.children()) {
    RectTransform& t = child->transform();
    // Cleared here and not left to the call below, which returns early when the child's own rect
    // was never asked for, though its matrix may already rest on this rect.
    t.localKept_ = false;
    t.ForgetRect();
  }
}

// ForgetRect() drops the matrices of the children only, so this object's own, which rests on the
// parent's rect, is cleared separately.
void RectTransform::ForgetPlacement() {
  localKept_ = false;
  ForgetRect();
}

Rect RectTransform::RectIn(const Rect& pr) const {
  float w = (anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x;
  float h = (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// Solves RectIn() for sizeDelta_: with anchors 0 and 1 in a parent 200 wide, a size of 150 stores
// -50. Any axis other than 0 is taken as y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = ParentRect(parent());
  if (axis == 0) {
    sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * pr.width;
  } else {
    sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * pr.height;
  }
  Resized();
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition_ - sizeDelta_.Scale(pivot_);
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition_ + sizeDelta_.Scale(Vec2{1 - pivot_.x, 1 - pivot_.y});
}

// Moves the lower-left corner and leaves offsetMax() where it was. With pivot 0.5, position 0 and
// size 100, going from -50 to -30 gives a delta of 20, size 80 and position 10, so the upper end
// stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 delta = v - offsetMin();
  sizeDelta_ = sizeDelta_ - delta;
  anchoredPosition_ = anchoredPosition_ + delta.Scale(Vec2{1 - pivot_.x, 1 - pivot_.y});
  Resized();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 delta = v - offsetMax();
  sizeDelta_ = sizeDelta_ + delta;
  // The mirror case of SetOffsetMin(): the size grows by delta, and moving the pivot by its share
  // of that keeps offsetMin() fixed.
  anchoredPosition_ = anchoredPosition_ + delta.Scale(pivot_);
  Resized();
}

Vec3 RectTransform::localPosition() const {
  return Vec3(AnchorReference() + anchoredPosition_, z_);
}

void RectTransform::SetLocalPosition(Vec3 p) {
  // The rect does not depend on the position, so Edited() is enough here and the rects below stay
  // kept.
  anchoredPosition_ = p.xy() - AnchorReference();
  z_ = p.z;
  Edited();
}

Affine RectTransform::LocalMatrix() const {
  if (!localKept_) {
    local_ = LocalMatrixIn(ParentRect(parent()));
    localKept_ = true;
  }
  return local_;
}

Affine RectTransform::LocalMatrixIn(const Rect& parentRect) const {
  const Vec2 lp = AnchorReferenceIn(parentRect) + anchoredPosition_;
  // Most objects are not turned at all; the trigonometry is most of the cost.
  if (euler_.x == 0 && euler_.y == 0 && euler_.z == 0) return Affine{scale_.x, 0, 0, scale_.y, lp.x, lp.y};
  constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
  float cx = std::cos(euler_.x * kRad), sx = std::sin(euler_.x * kRad);
  float cy = std::cos(euler_.y * kRad), sy = std::sin(euler_.y * kRad);
  float cz = std::cos(euler_.z * kRad), sz = std::sin(euler_.z * kRad);
  // Top-left 2x2 of Ry * Rx * Rz, each column then scaled.
  float m00 = cy * cz + sy * sx * sz;
  float m01 = -cy * sz + sy * sx * cz;
  float m10 = cx * sz;
  float m11 = cx * cz;
  // The matrix is passed column by column. A half turn about y makes cy -1, which turns m00
  // negative and so flips x.
  return Affine{m00 * scale_.x, m10 * scale_.x, m01 * scale_.y, m11 * scale_.y, lp.x, lp.y};
}

Affine RectTransform::LocalToWorld() const {
  // Products from this object up, in that order, each level's matrix kept.
  Affine m = LocalMatrix();
  // Each parent multiplies from the left, so a point passes through the innermost matrix first.
  // The product is not kept, so an edit higher up need not reach down to its descendants.
  for (const RectTransform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
  return m;
}

// Depth simply adds up the chain; the parents' turns and scales do not touch it.
float RectTransform::WorldZ() const {
  const RectTransform* p = parent();
  return p ? z_ + p->WorldZ() : z_;
}

Vec3 RectTransform::position() const {
  const RectTransform* p = parent();
  Vec3 lp = localPosition();
  if (!p) return lp;
  Vec2 w = p->LocalToWorld().Apply(lp.xy());
  return Vec3(w, lp.z + p->WorldZ());
}

void RectTransform::SetPosition(Vec3 world) {
  const RectTransform* p = parent();
  if (!p) {
    SetLocalPosition(world);
    return;
  }
  // Takes the world point back into the parent's space, undoing what position() does, before the
  // anchors' reference is subtracted in SetLocalPosition().
  Vec2 local = p->LocalToWorld().Inverse().Apply(world.xy());
  SetLocalPosition(Vec3(local, world.z - p->WorldZ()));
}

// Adds the angles axis by axis without wrapping them, so two levels turned 270 about z give 540.
// SetEulerAngles() subtracts the same sum.
Vec3 RectTransform::eulerAngles() const {
  Vec3 e = euler_;
  for (const RectTransform* p = parent(); p; p = p->parent()) e = e + p->euler_;
  return e;
}

void RectTransform::SetEulerAngles(Vec3 world) {
  Vec3 up = parent() ? parent()->eulerAngles() : Vec3{};
  euler_ = world - up;
  Edited();
}

// A product per axis that leaves rotation out, so under a turned parent it can differ from the
// scale in LocalToWorld().
Vec3 RectTransform::lossyScale() const {
  Vec3 s = scale_;
  for (const RectTransform* p = parent(); p; p = p->parent()) {
    s = Vec3{s.x * p->scale_.x, s.y * p->scale_.y, s.z * p->scale_.z};
  }
  return s;
}

Rect RectTransform::WorldRect() const { return BoundsOf(LocalToWorld(), rect()); }

Vec2 RectTransform::WorldToLocal(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

Vec2 RectTransform::LocalToWorldPoint(Vec2 local) const { return LocalToWorld().Apply(local); }

bool RectTransform::ContainsWorldPoint(Vec2 p) const {
  Affine m = LocalToWorld();
  // A zero x or y scale anywhere up the chain flattens the object to a line or a point; such a
  // matrix has no inverse, so no point counts as inside.
  if (m.Determinant() == 0) return false;
  return rect().Contains(m.Inverse().Apply(p));
}

}  // namespace cove
