// A store that passes every call to another: a test's own store overrides
// only what it changes (a copy that cannot be kept, a failure to report).
// `Find` is left to the interface's default, built on the typed getters.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/preferences.h"

namespace cove::testing {

class ForwardingPreferences : public Preferences {
 public:
  explicit ForwardingPreferences(Preferences& inner) : inner_(inner) {}
  explicit ForwardingPreferences(std::unique_ptr<Preferences> owned) : owned_(std::move(owned)), inner_(*owned_) {}

  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  int32_t GetInt(std::string_view key, int32_t fallback) const override { return inner_.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) const override { return inner_.GetFloat(key, fallback); }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return inner_.GetString(key, fallback);
  }
  void SetInt(std::string_view key, int32_t value) override { inner_.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { inner_.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
  void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
  void DeleteAll() override { inner_.DeleteAll(); }
  void Transaction(const std::function<void()>& body) override { inner_.Transaction(body); }
  std::vector<PrefEntry> Entries() const override { return inner_.Entries(); }
  std::string KeepCopyAside() override { return inner_.KeepCopyAside(); }
  std::string SaveFailure() const override { return inner_.SaveFailure(); }

 protected:
  Preferences& inner() const { return inner_; }

 private:
  std::unique_ptr<Preferences> owned_;
  Preferences& inner_;
};

}  // namespace cove::testing
