// Layers from canvases, and their order.
#include "engine/layers.h"

#include <algorithm>
#include <numeric>
#include <typeinfo>

#include "engine/canvas.h"

namespace cove {

size_t LayerWalk::LayerOf(const GameObject& o, size_t parent) {
  // Every object of every walk is asked: a type check, not a cast (nothing
  // derives from Canvas).
  if (!o.MayHave(GameObject::kCanvas)) return parent;
  const Canvas* c = nullptr;
  for (auto& comp : o.components()) {
    const Component& k = *comp;
    if (typeid(k) == typeid(Canvas) && !k.destroyed()) {
      c = static_cast<const Canvas*>(comp.get());
      break;
    }
  }
  if (!c) return parent;
  layers_.push_back({layers_[parent].world || c->worldSpace, c->sortOrder, &o});
  return layers_.size() - 1;
}

std::vector<size_t> LayerWalk::BottomToTop() const {
  std::vector<size_t> order(layers_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Layer& x = layers_[a];
    const Layer& y = layers_[b];
    if (x.world != y.world) return x.world;
    return x.sortOrder < y.sortOrder;
  });
  return order;
}

}  // namespace cove
