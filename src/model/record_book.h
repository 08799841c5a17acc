// RecordBook: the records of one kind in a scene, by the name their keys
// are formed from. A record is made on first use, and making it creates the
// keys a new save lacks with their starting values; after the store was
// wiped and loaded again (Island::Resetting) each record creates them anew
// at its next use, so a reset game reads starting values, not zeros.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/island.h"
#include "engine/scene.h"

namespace cove {

template <class R>
class RecordBook {
 public:
  explicit RecordBook(Scene& scene) : island_(Island::Instance(scene)), loads_(island_.loads()) {}

  // R is made from the store and `start...` (what a new save starts from)
  // the first time `name` is asked for.
  template <class... Start>
  static R& Of(Scene& scene, const std::string& name, Start&&... start) {
    return scene.Shared<RecordBook<R>>().Get(name, std::forward<Start>(start)...);
  }

  // The record of `name` when something made it, else null; makes none.
  R* Find(const std::string& name) {
    if (loads_ != island_.loads()) return nullptr;
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : it->second.get();
  }

  template <class... Start>
  R& Get(const std::string& name, Start&&... start) {
    if (loads_ != island_.loads()) {
      loads_ = island_.loads();
      for (auto& entry : records_) entry.second->Init();
    }
    auto it = records_.find(name);
    if (it == records_.end()) {
      auto record = std::make_unique<R>(island_, name, std::forward<Start>(start)...);
      record->Init();
      it = records_.emplace(name, std::move(record)).first;
    }
    return *it->second;
  }

 private:
  Island& island_;
  int32_t loads_;
  std::unordered_map<std::string, std::unique_ptr<R>> records_;
};

}  // namespace cove
