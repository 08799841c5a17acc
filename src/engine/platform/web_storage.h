// Where a browser keeps strings under string keys (localStorage in the page),
// as the browser's preferences store sees it; a map of its own for tests and
// for a page whose storage is turned off.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cove {

class WebStorage {
 public:
  virtual ~WebStorage() = default;
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // False when the browser refused it (storage full or turned off); one
  // item is written whole or not at all.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
};

class MemoryWebStorage final : public WebStorage {
 public:
  std::vector<std::string> Keys() const override {
    std::vector<std::string> out;
    for (const auto& [k, v] : items) out.push_back(k);
    return out;
  }
  std::optional<std::string> Get(const std::string& key) const override {
    auto it = items.find(key);
    if (it == items.end()) return std::nullopt;
    return it->second;
  }
  bool Set(const std::string& key, const std::string& value) override {
    if (full) return false;
    items[key] = value;
    return true;
  }
  void Remove(const std::string& key) override { items.erase(key); }

  std::map<std::string, std::string> items;
  bool full = false;  // refuses every write, as a full browser storage does
};

}  // namespace cove
