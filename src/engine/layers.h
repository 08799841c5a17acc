// The one order of drawing and of the pointer. Every canvas starts a layer of
// its own (objects outside any canvas share a screen layer of order 0); world
// layers lie below every screen layer; within each kind a higher sort order
// lies above, and layers of one order keep the order the tree walk met them
// in. Inside a layer, later objects in tree order lie above earlier ones. The
// renderer draws in this order and the pointer is tested in it, so what is
// drawn on top is what a press reaches.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace cove {

struct Layer {
  bool world = false;  // seen through the main camera
  int sortOrder = 0;
  const GameObject* root = nullptr;  // the canvas's object; null for the loose screen layer
};

class LayerWalk {
 public:
  // Calls visit(object, layerIndex, throughCamera) for every object active in
  // the hierarchy, in tree order (pre-order); layerIndex indexes layers().
  // A visit that takes a fourth argument is also given the object's depth
  // (0 for a root), so that it can keep what it learnt of the ancestors; one
  // that answers false leaves the object's children out.
  template <class F>
  void Run(const Scene& scene, F&& visit);

  const std::vector<Layer>& layers() const { return layers_; }
  // Layer indices from the bottom one to the top one.
  std::vector<size_t> BottomToTop() const;

 private:
  // The layer `o` starts, or `parent` when it starts none.
  size_t LayerOf(const GameObject& o, size_t parent);
  template <class F>
  void Visit(const GameObject& o, size_t layer, size_t depth, F& visit);

  std::vector<Layer> layers_;
};

template <class F>
void LayerWalk::Run(const Scene& scene, F&& visit) {
  layers_.clear();
  layers_.push_back({});  // the loose screen layer
  for (auto& root : scene.roots()) Visit(*root, 0, 0, visit);
}

template <class F>
void LayerWalk::Visit(const GameObject& o, size_t layer, size_t depth, F& visit) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  layer = LayerOf(o, layer);
  if constexpr (std::is_invocable_v<F&, const GameObject&, size_t, bool, size_t>) {
    using R = std::invoke_result_t<F&, const GameObject&, size_t, bool, size_t>;
    if constexpr (std::is_same_v<R, bool>) {
      if (!visit(o, layer, layers_[layer].world, depth)) return;
    } else {
      visit(o, layer, layers_[layer].world, depth);
    }
  } else {
    visit(o, layer, layers_[layer].world);
  }
  for (auto& ch : o.children()) Visit(*ch, layer, depth + 1, visit);
}

}  // namespace cove
