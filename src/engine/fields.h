// State fields a component shows to tools (the driver's "get"): what an
// editor's inspector would show, as plain values.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace cove {

// A big number as tools see it: its two parts and its display text.
struct BigField {
  double mantissa = 0;
  int64_t exponent = 0;
  std::string text;
};

using FieldValue = std::variant<bool, int64_t, double, std::string, BigField,
                                std::vector<std::string>>;

class Fields {
 public:
  void Add(std::string name, bool v) { items_.emplace_back(std::move(name), v); }
  void Add(std::string name, int32_t v) { items_.emplace_back(std::move(name), int64_t{v}); }
  void Add(std::string name, int64_t v) { items_.emplace_back(std::move(name), v); }
  void Add(std::string name, float v) { items_.emplace_back(std::move(name), double{v}); }
  void Add(std::string name, double v) { items_.emplace_back(std::move(name), v); }
  void Add(std::string name, std::string v) { items_.emplace_back(std::move(name), std::move(v)); }
  void Add(std::string name, const char* v) { items_.emplace_back(std::move(name), std::string(v)); }
  void Add(std::string name, BigField v) { items_.emplace_back(std::move(name), std::move(v)); }
  void Add(std::string name, std::vector<std::string> v) {
    items_.emplace_back(std::move(name), std::move(v));
  }
  const std::vector<std::pair<std::string, FieldValue>>& items() const { return items_; }

 private:
  std::vector<std::pair<std::string, FieldValue>> items_;
};

}  // namespace cove
