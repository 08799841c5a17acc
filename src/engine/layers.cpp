// Layers from canvases, and their order.
#include "engine/layers.h"

#include <algorithm>
#include <numeric>

#include "engine/canvas.h"

namespace cove {

size_t LayerWalk::LayerOf(const GameObject& o, size_t parent) {
  const Canvas* c = o.GetComponent<Canvas>();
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
