// The transform every object carries: local placement in its parent's
// rectangle (anchors, pivot, anchored position, size delta), rotation and
// scale, and the world geometry computed through the parents.
#pragma once

#include <cstdint>

#include "engine/math.h"

namespace cove {

class GameObject;

class RectTransform {
 public:
  explicit RectTransform(GameObject& owner);
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;

  GameObject& gameObject() const { return owner_; }
  // Inline in game_object.h, where the owner's parent is known.
  inline RectTransform* parent() const;

  // Local placement. The local position is the pivot's place in the parent's
  // space: the anchors' reference point plus the anchored position.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 p) {
    anchoredPosition_ = p;
    Edited();
  }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s) {
    sizeDelta_ = s;
    Resized();
  }
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 a) {
    anchorMin_ = a;
    Resized();
  }
  void SetAnchorMax(Vec2 a) {
    anchorMax_ = a;
    Resized();
  }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) {
    pivot_ = p;
    Resized();
  }
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  Vec3 localPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return euler_; }
  void SetLocalEulerAngles(Vec3 e) {
    euler_ = e;
    Edited();
  }
  Vec3 localScale() const { return scale_; }
  void SetLocalScale(Vec3 s) {
    scale_ = s;
    Edited();
  }

  // The object's own rectangle in its local space (pivot at the origin).
  Rect rect() const;
  Vec2 size() const { return Vec2{rect().width, rect().height}; }
  // Sets the size along one axis (0 = x, 1 = y), keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // World geometry.
  Affine LocalToWorld() const;
  Affine LocalMatrix() const;
  Vec3 position() const;
  void SetPosition(Vec3 world);
  // Sum of the z rotations up the chain; enough for a 2D scene.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 world);
  Vec3 lossyScale() const;
  // Axis-aligned bounds of the object's rectangle in world space.
  Rect WorldRect() const;
  bool ContainsWorldPoint(Vec2 p) const;
  Vec2 WorldToLocal(Vec2 world) const;
  Vec2 LocalToWorldPoint(Vec2 local) const;

  // Changes with every edit of this transform's own placement, and is never
  // the same for two edits in one scene: what was computed from a chain of
  // transforms still holds while each of them shows the stamp it had.
  uint64_t editStamp() const { return editStamp_; }

  // The object's rect and local matrix are kept once found: the rect changes
  // only with its own size settings or its parent's rect, far more rarely
  // than it is asked for. A new parent's rect may differ, so a move in the
  // tree forgets both.
  void ForgetPlacement();

 private:
  void Edited();
  // An edit of what the rect is made of: this rect and those below it go.
  void Resized() {
    ForgetRect();
    Edited();
  }
  void ForgetRect();
  Vec2 AnchorReference() const;  // in the parent's local space
  float WorldZ() const;          // position().z, without the rest of the position
  Vec2 AnchorReferenceIn(const Rect& parentRect) const;
  // rect() and LocalMatrix() made afresh in the parent's rect (empty for an
  // object without a parent).
  Rect RectIn(const Rect& parentRect) const;
  Affine LocalMatrixIn(const Rect& parentRect) const;

  GameObject& owner_;
  Vec2 anchoredPosition_{};
  float z_ = 0;
  uint64_t editStamp_ = 0;
  Vec2 sizeDelta_{};
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec3 euler_{};
  Vec3 scale_{1, 1, 1};
  // A kept rect implies a kept rect of the parent (finding one finds the
  // other), so forgetting stops where nothing is kept. The local matrix is
  // kept the same way: it is made of this transform's own settings and the
  // parent's rect, and its turn costs trigonometry.
  mutable Rect rect_{};
  mutable bool rectKept_ = false;
  mutable Affine local_{};
  mutable bool localKept_ = false;
};

}  // namespace cove
