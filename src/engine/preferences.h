// The preferences store: a persistent key/value store of int, float and string
// values. A key holds one type at a time; reading it as another type gives the
// fallback, as a missing key does.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cove {

using PrefValue = std::variant<int32_t, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
};

class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  // The value under key, of whichever type it holds; nothing when absent. The
  // game reads several keys every frame, mostly as numbers that may be absent:
  // one look-up here, where the typed getters would need several to tell an
  // absent key from a stored fallback. A store keeping its values in a map
  // answers directly; this default asks the typed getters.
  virtual std::optional<PrefValue> Find(std::string_view key) const;

  // Each write is durable when it returns (unless inside Transaction, where the
  // whole body becomes durable together when the outermost Transaction returns).
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Removes every key in one step: a kill never leaves half a store.
  virtual void DeleteAll() = 0;

  // Runs body so that all its writes land together or not at all. Nested
  // calls join the outer one.
  virtual void Transaction(const std::function<void()>& body) = 0;

  // Every key with its value, sorted by key (for the driver and for tests).
  virtual std::vector<PrefEntry> Entries() const = 0;

  // Keeps a copy of everything the store holds where the game never writes,
  // before a rule of the game wipes it (a save of an older version, a reset),
  // so that no wipe is beyond undoing by hand. Returns where the copy is, or
  // an empty string for a store that keeps nothing outside memory. Throws
  // std::runtime_error when no copy could be kept: then nothing may be wiped.
  virtual std::string KeepCopyAside() = 0;

  // Empty while every change has reached the disk (or the store keeps
  // nothing outside memory); else one line saying why the latest changes
  // could not be saved. They wait in memory and go with the next write.
  virtual std::string SaveFailure() const = 0;
};

}  // namespace cove
