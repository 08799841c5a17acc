// The browser's preferences store: every value one item of the page's
// storage, read once into memory at open. A write is in the storage when it
// returns; a transaction (a big number's two keys, the whole save) and a wipe
// go through a journal item first, so a closed tab keeps all of it or none.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/web_storage.h"
#include "engine/pref_map.h"
#include "engine/preferences.h"

namespace cove {

class WebPreferences final : public Preferences {
 public:
  // Item names in the storage: values under kValuePrefix + key, the journal
  // of a batch in flight, and copies kept aside under kCopyPrefix + number.
  static constexpr std::string_view kValuePrefix = "cove:";
  static constexpr std::string_view kJournal = "cove!journal";
  static constexpr std::string_view kCopyPrefix = "cove-copy:";
  // Written and removed at open: a storage that refuses it (full, or turned
  // off) is reported at once, before the game has anything to write.
  static constexpr std::string_view kProbe = "cove!probe";

  // Reads the store, finishing a batch a closed tab interrupted. Values it
  // cannot read cost only their own keys: a copy of the store as it was is
  // kept aside first, and notice gets one line naming the keys and the copy.
  static std::unique_ptr<WebPreferences> Open(std::unique_ptr<WebStorage> storage, std::string* notice);

  bool HasKey(std::string_view key) const override;
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  std::optional<PrefValue> Find(std::string_view key) const override;

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Transaction(const std::function<void()>& body) override;
  std::vector<PrefEntry> Entries() const override;
  std::string KeepCopyAside() override;
  std::string SaveFailure() const override;

  // A value as it is kept in the storage, and back (none: not readable).
  static std::string Encode(const PrefValue& v);
  static std::optional<PrefValue> Decode(std::string_view text);

 private:
  struct Op {
    enum Kind : char { Put = 'p', Remove = 'd', Clear = 'c' } kind;
    std::string key;
    std::string value;  // encoded, for Put
  };
  explicit WebPreferences(std::unique_ptr<WebStorage> storage) : storage_(std::move(storage)) {}

  void Change(Op op);
  // Writes ops to the storage as one: a journal first when they are more than one item.
  void Commit(const std::vector<Op>& ops);
  bool Apply(const Op& op);
  void ReplayJournal();
  // Writes and removes the probe item; false when the storage refused it.
  bool Probe();
  static std::string EncodeOps(const std::vector<Op>& ops);
  static std::optional<std::vector<Op>> DecodeOps(std::string_view text);

  std::unique_ptr<WebStorage> storage_;
  PrefMap values_;
  int depth_ = 0;
  std::vector<Op> batch_;          // the writes of the transaction open now
  std::set<std::string> unsaved_;  // keys whose latest value the storage refused
  bool clearUnsaved_ = false;      // a wipe the storage has not taken yet
  bool refusedAtOpen_ = false;     // the probe was refused, and nothing has been written since
};

}  // namespace cove
