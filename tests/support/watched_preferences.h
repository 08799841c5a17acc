// A preferences store that passes everything to another one and tells a
// watcher about each write twice: just before it goes to the real store, and
// once it has returned. The writes of one transaction are told together, as
// the real store makes them durable together.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/preferences.h"

namespace cove::testing {

struct PrefWrite {
  enum Kind { Set, Delete, DeleteAll };
  Kind kind = Set;
  std::string key;
  PrefValue value;
};

class WatchedPreferences final : public Preferences {
 public:
  struct Watcher {
    std::function<void(const std::vector<PrefWrite>&)> begins;
    std::function<void()> returned;
  };

  WatchedPreferences(std::unique_ptr<Preferences> inner, Watcher watcher)
      : inner_(std::move(inner)), watcher_(std::move(watcher)) {}

  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const override {
    return inner_->GetInt(key, fallback);
  }
  float GetFloat(std::string_view key, float fallback = 0.0f) const override {
    return inner_->GetFloat(key, fallback);
  }
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
    return inner_->GetString(key, fallback);
  }

  void SetInt(std::string_view key, int32_t value) override {
    Write({PrefWrite::Set, std::string(key), value}, [&] { inner_->SetInt(key, value); });
  }
  void SetFloat(std::string_view key, float value) override {
    Write({PrefWrite::Set, std::string(key), value}, [&] { inner_->SetFloat(key, value); });
  }
  void SetString(std::string_view key, std::string_view value) override {
    Write({PrefWrite::Set, std::string(key), std::string(value)},
          [&] { inner_->SetString(key, value); });
  }
  void DeleteKey(std::string_view key) override {
    // Deleting a missing key writes nothing, in every store.
    if (!inner_->HasKey(key)) return;
    Write({PrefWrite::Delete, std::string(key), {}}, [&] { inner_->DeleteKey(key); });
  }
  void DeleteAll() override {
    Write({PrefWrite::DeleteAll, {}, {}}, [&] { inner_->DeleteAll(); });
  }

  void Transaction(const std::function<void()>& body) override {
    if (depth_ > 0) {
      ++depth_;
      struct Leave {
        int& d;
        ~Leave() { --d; }
      } leave{depth_};
      body();
      return;
    }
    pending_.clear();
    depth_ = 1;
    try {
      inner_->Transaction([&] {
        body();
        // The body is done; what follows is the real store's commit.
        if (!pending_.empty() && watcher_.begins) watcher_.begins(pending_);
      });
    } catch (...) {
      depth_ = 0;
      pending_.clear();
      throw;
    }
    depth_ = 0;
    const bool wrote = !pending_.empty();
    pending_.clear();
    if (wrote && watcher_.returned) watcher_.returned();
  }

  std::vector<PrefEntry> Entries() const override { return inner_->Entries(); }
  std::string KeepCopyAside() override { return inner_->KeepCopyAside(); }
  std::string SaveFailure() const override { return inner_->SaveFailure(); }

 private:
  template <class F>
  void Write(PrefWrite w, F&& write) {
    if (depth_ > 0) {
      write();
      pending_.push_back(std::move(w));
      return;
    }
    if (watcher_.begins) watcher_.begins({w});
    write();
    if (watcher_.returned) watcher_.returned();
  }

  std::unique_ptr<Preferences> inner_;
  Watcher watcher_;
  std::vector<PrefWrite> pending_;
  int depth_ = 0;
};

}  // namespace cove::testing
