// The browser's preferences store over the page's storage.
#include "engine/platform/web_preferences.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace cove {

// The first letter tags the type and the rest is the value as text, so 42 becomes "i42" and an
// empty string becomes "s". Decode chooses its parser by that letter, so the two must change
// together.
std::string WebPreferences::Encode(const PrefValue& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return "i" + std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    // Nine significant digits bring every float back exactly.
    char buf[32];
    // The buffer has room to spare: a long result such as "-1.17549435e-38" takes 15 characters
    // and the terminator.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
    return std::string("f") + buf;
  }
  return "s" + std::get<std::string>(v);
}

std::optional<PrefValue> WebPreferences::Decode(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string_view body = text.substr(1);
  switch (text[0]) {
    case 'i': {
      int32_t v = 0;
      auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
      // The number must fill the whole body: "i12x" stops early at the x, and "i2147483648" is out
      // of range for int32_t. Both count as unreadable rather than being cut to fit.
      if (body.empty() || ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
      return PrefValue(v);
    }
    case 'f': {
      const std::string s(body);
      // strtof skips leading white space, which Encode never writes, so "f 1" has to be turned
      // away here.
      if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
      char* end = nullptr;
      const float v = std::strtof(s.c_str(), &end);
      if (end != s.c_str() + s.size()) return std::nullopt;
      return PrefValue(v);
    }
    case 's':
      // Any body is valid, even an empty one: "s" is a stored empty string, while text without a
      // tag is unreadable.
      return PrefValue(std::string(body));
    default:
      return std::nullopt;
  }
}

// A batch as one text: per op its kind, then key and value each as a length,
// a colon and the bytes, so any key or value survives.
std::string WebPreferences::EncodeOps(const std::vector<Op>& ops) {
  std::string out;
  for (const Op& op : ops) {
    // Putting "i5" under "gold" gives "p4:gold2:i5", and a wipe gives "c0:0:". Both parts are
    // written for every kind, so DecodeOps can read each op in the same way.
    out += static_cast<char>(op.kind);
    for (const std::string* part : {&op.key, &op.value}) {
      out += std::to_string(part->size());
      out += ':';
      out += *part;
    }
  }
  return out;
}

// The result is all or nothing: one malformed op rejects the whole text, so ReplayJournal never
// applies just the readable front of a batch. Empty text gives an empty list.
std::optional<std::vector<WebPreferences::Op>> WebPreferences::DecodeOps(std::string_view text) {
  std::vector<Op> ops;
  size_t at = 0;
  auto part = [&](std::string* into) {
    const size_t colon = text.find(':', at);
    if (colon == std::string_view::npos) return false;
    size_t n = 0;
    auto [end, ec] = std::from_chars(text.data() + at, text.data() + colon, n);
    // The length is compared with what remains after the colon, not added to a position, so a huge
    // number cannot wrap around and pass.
    if (ec != std::errc() || end != text.data() + colon || n > text.size() - colon - 1) return false;
    *into = std::string(text.substr(colon + 1, n));
    at = colon + 1 + n;
    return true;
  };
  while (at < text.size()) {
    const char kind = text[at++];
    if (kind != Op::Put && kind != Op::Remove && kind != Op::Clear) return std::nullopt;
    Op op{static_cast<Op::Kind>(kind), {}, {}};
    if (!part(&op.key) || !part(&op.value)) return std::nullopt;
    ops.push_back(std::move(op));
  }
  return ops;
}

std::unique_ptr<WebPreferences> WebPreferences::Open(std::unique_ptr<WebStorage> storage, std::string* notice) {
  if (notice) notice->clear();
  std::unique_ptr<WebPreferences> p(new WebPreferences(std::move(storage)));
  // What the storage holds is read whatever the probe says: a full storage
  // still has the save, and opening it as a new game would lose it.
  p->refusedAtOpen_ = !p->Probe();
  // Replay has to come before the items are read, or values_ would be filled from a half-applied
  // batch.
  p->ReplayJournal();
  std::vector<std::string> unreadable;
  for (const std::string& item : p->storage_->Keys()) {
    // The journal and the kept copies do not start with "cove:", so they are never taken for
    // values.
    if (!item.starts_with(kValuePrefix)) continue;
    const std::string key = item.substr(kValuePrefix.size());
    std::optional<PrefValue> v;
    if (std::optional<std::string> raw = p->storage_->Get(item)) v = Decode(*raw);
    if (v) {
      p->values_.emplace(key, std::move(*v));
    } else {
      unreadable.push_back(key);
    }
  }
  if (!unreadable.empty()) {
    // The copy holds the unreadable items as they were; only then do they go.
    std::string where;
    std::vector<Op> all;
    for (const std::string& item : p->storage_->Keys()) {
      if (!item.starts_with(kValuePrefix)) continue;
      // The raw text is copied without decoding, which is how the unreadable values get into the
      // copy along with the good ones.
      all.push_back({Op::Put, item.substr(kValuePrefix.size()), p->storage_->Get(item).value_or("")});
    }
    for (int n = 1;; ++n) {
      const std::string name = std::string(kCopyPrefix) + std::to_string(n);
      // Takes the first free number, so an earlier copy is never overwritten. A refused write ends
      // the search with where still empty.
      if (p->storage_->Get(name)) continue;
      if (p->storage_->Set(name, EncodeOps(all))) where = name;
      break;
    }
    std::string keys;
    for (const std::string& k : unreadable) keys += (keys.empty() ? "" : ", ") + k;
    if (!where.empty()) {
      for (const std::string& k : unreadable) p->storage_->Remove(std::string(kValuePrefix) + k);
    }
    if (notice) {
      *notice = "The browser's save had values it could not read (" + keys +
                "): they start again from their defaults; " +
                (where.empty() ? std::string("no copy could be kept, so they were left as they are")
                               : "a copy of the save as it was is kept under \"" + where + "\"");
    }
  }
  return p;
}

bool WebPreferences::Probe() {
  if (!storage_->Set(std::string(kProbe), "1")) return false;
  storage_->Remove(std::string(kProbe));
  return true;
}

void WebPreferences::ReplayJournal() {
  // A journal left behind is a batch written whole whose items were not all
  // applied: applying it again finishes it.
  const std::optional<std::string> journal = storage_->Get(std::string(kJournal));
  if (!journal) return;
  if (std::optional<std::vector<Op>> ops = DecodeOps(*journal)) {
    // Starting again from the first op is harmless even if some were already applied: a Put writes
    // the same text again, and removing or wiping twice ends in the same state.
    for (const Op& op : *ops) Apply(op);
  }
  storage_->Remove(std::string(kJournal));
}

// Only a Put can report a refusal; Remove and Clear always return true.
bool WebPreferences::Apply(const Op& op) {
  switch (op.kind) {
    case Op::Put:
      return storage_->Set(std::string(kValuePrefix) + op.key, op.value);
    case Op::Remove:
      storage_->Remove(std::string(kValuePrefix) + op.key);
      return true;
    case Op::Clear:
      for (const std::string& item : storage_->Keys()) {
        // Only value items go. The journal must outlive the wipe, since it still holds the ops
        // that follow it.
        if (item.starts_with(kValuePrefix)) storage_->Remove(item);
      }
      return true;
  }
  return false;
}

void WebPreferences::Commit(const std::vector<Op>& given) {
  // What the storage refused before goes again with this write.
  std::vector<Op> ops;
  // Order matters: the pending wipe goes first, then the keys still owed, then the new ops, so a
  // wipe cannot erase a value written after it.
  if (clearUnsaved_) ops.push_back({Op::Clear, {}, {}});
  for (const std::string& key : unsaved_) {
    // Only the key was remembered, so its value comes from memory as it is now; a key no longer
    // there becomes a Remove.
    auto it = values_.find(key);
    ops.push_back(it == values_.end() ? Op{Op::Remove, key, {}} : Op{Op::Put, key, Encode(it->second)});
  }
  ops.insert(ops.end(), given.begin(), given.end());
  if (ops.empty()) return;
  // A single Put or Remove touches one item and needs no journal. A lone Clear does, because it
  // removes many items one by one.
  const bool batch = ops.size() > 1 || ops.front().kind == Op::Clear;
  if (batch && !storage_->Set(std::string(kJournal), EncodeOps(ops))) {
    // Nothing of the batch is written: all of it stays to go with the next write.
    for (const Op& op : ops) {
      if (op.kind == Op::Clear) {
        clearUnsaved_ = true;
        // The wipe covers the keys gathered so far, so they are dropped; keys from later ops are
        // added again after it.
        unsaved_.clear();
      } else {
        unsaved_.insert(op.key);
      }
    }
    return;
  }
  std::set<std::string> refused;
  for (const Op& op : ops) {
    if (!Apply(op)) refused.insert(op.key);
  }
  // Until this removal, a closed tab leaves the journal for the next Open to finish.
  if (batch) storage_->Remove(std::string(kJournal));
  clearUnsaved_ = false;
  // A full storage still takes a value no longer than the one it replaces:
  // only a probe that lands says there is room again.
  if (refusedAtOpen_ && refused.empty()) refusedAtOpen_ = !Probe();
  unsaved_ = std::move(refused);
}

// Callers update values_ first, so reads inside a transaction already see the change while its op
// waits in batch_. Commit relies on that order too, as it takes owed values from memory.
void WebPreferences::Change(Op op) {
  if (depth_ > 0) {
    batch_.push_back(std::move(op));
  } else {
    Commit({std::move(op)});
  }
}

bool WebPreferences::HasKey(std::string_view key) const { return values_.contains(key); }
int32_t WebPreferences::GetInt(std::string_view key, int32_t fallback) const {
  return PrefOr<int32_t>(values_, key, fallback);
}
float WebPreferences::GetFloat(std::string_view key, float fallback) const {
  return PrefOr<float>(values_, key, fallback);
}
std::string WebPreferences::GetString(std::string_view key, std::string_view fallback) const {
  return PrefOr<std::string>(values_, key, fallback);
}

std::optional<PrefValue> WebPreferences::Find(std::string_view key) const { return FindAnyPref(values_, key); }

void WebPreferences::SetInt(std::string_view key, int32_t value) {
  PutPref(values_, key, value);
  Change({Op::Put, std::string(key), Encode(value)});
}
void WebPreferences::SetFloat(std::string_view key, float value) {
  PutPref(values_, key, value);
  Change({Op::Put, std::string(key), Encode(value)});
}
void WebPreferences::SetString(std::string_view key, std::string_view value) {
  PutPref(values_, key, std::string(value));
  Change({Op::Put, std::string(key), Encode(std::string(value))});
}

void WebPreferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // Sent even when memory lacks the key, since an unreadable item may still be in the storage
  // under that name.
  Change({Op::Remove, std::string(key), {}});
}

void WebPreferences::DeleteAll() {
  values_.clear();
  Change({Op::Clear, {}, {}});
}

void WebPreferences::Transaction(const std::function<void()>& body) {
  // The callbacks take a snapshot of memory, restore it while dropping the queued ops, and commit
  // the queue as one batch.
  RunTransaction(
      depth_, body, [&] { return values_; },
      [&](PrefMap& before) {
        batch_.clear();
        values_ = std::move(before);
      },
      [&] {
        std::vector<Op> ops = std::move(batch_);
        batch_.clear();
        Commit(ops);
      });
}

std::vector<PrefEntry> WebPreferences::Entries() const { return PrefEntries(values_); }

std::string WebPreferences::KeepCopyAside() {
  std::vector<Op> all;
  // Built from memory, unlike the copy made in Open, so it includes values the storage has
  // refused.
  for (const PrefEntry& e : PrefEntries(values_)) all.push_back({Op::Put, e.key, Encode(e.value)});
  for (int n = 1;; ++n) {
    const std::string name = std::string(kCopyPrefix) + std::to_string(n);
    if (storage_->Get(name)) continue;
    if (!storage_->Set(name, EncodeOps(all))) {
      throw std::runtime_error("the browser's storage has no room for a copy of the save");
    }
    return name;
  }
}

std::string WebPreferences::SaveFailure() const {
  // Unsaved changes take precedence over a refused probe, which is reported only when nothing is
  // owed.
  if (unsaved_.empty() && !clearUnsaved_) {
    if (refusedAtOpen_) return "the browser's storage takes no writes (full, or turned off for this page)";
    return {};
  }
  return "the browser's storage refused the latest changes (full, or turned off for this page)";
}

}  // namespace cove
