// Reads one component's fields from its JSON object, with a clear error that
// names the field for anything missing, of the wrong type or left unread.
// References to other objects are resolved once the whole tree is built.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "scene/scene_error.h"
#include "scene/where.h"

namespace cove {

class BuildContext;
class ComponentRegistry;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Item = T;
};

// What resolving and templates need from the builder.
class BuildContext {
 public:
  virtual ~BuildContext() = default;
  // Finds an object by path: "/a/b" from the scene's roots, "a/b" from the
  // root of what is being built (the scene, or a template's instance).
  virtual GameObject* Resolve(const std::string& path) = 0;
  virtual void Defer(std::function<void()> f) = 0;
  virtual Template TemplateNamed(const std::string& name, const Where& where) = 0;
  virtual const ComponentRegistry& registry() const = 0;
};

class FieldReader {
 public:
  FieldReader(const nlohmann::json& obj, Where where, BuildContext& ctx)
      : obj_(obj), where_(std::move(where)), ctx_(ctx) {
    if (!obj_.is_object()) Fail(where_, "must be an object");
  }
  FieldReader(const nlohmann::json& obj, std::string where, BuildContext& ctx)
      : FieldReader(obj, Where(std::move(where)), ctx) {}

  template <class T>
  void operator()(const char* name, T& out) {
    MarkRead(name);
    auto it = obj_.find(name);
    if (it == obj_.end()) Fail(Here(name), "missing");
    Convert(*it, out, Place(where_, name));
  }

  template <class T>
  void Optional(const char* name, T& out) {
    MarkRead(name);
    auto it = obj_.find(name);
    if (it != obj_.end()) Convert(*it, out, Place(where_, name));
  }

  // A list of plain records, each read field by field.
  template <class T>
  void Records(const char* name, std::vector<T>& out, const std::function<void(T&, FieldReader&)>& read,
               bool required = true) {
    MarkRead(name);
    auto it = obj_.find(name);
    if (it == obj_.end()) {
      if (required) Fail(Here(name), "missing");
      return;
    }
    if (!it->is_array()) Fail(Here(name), "must be a list");
    out.clear();
    out.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      FieldReader r((*it)[i], Here(name).Then("[" + std::to_string(i) + "]"), ctx_);
      read(out[i], r);
      r.Done();
    }
  }

  bool Has(const char* name) const { return obj_.contains(name); }
  // The raw value of a field (marked as read), or null when absent.
  const nlohmann::json* Raw(const char* name) {
    MarkRead(name);
    auto it = obj_.find(name);
    return it == obj_.end() ? nullptr : &*it;
  }
  void Skip(const char* name) { MarkRead(name); }

  // Every key must have been read: a misspelt field is an error, not a silence.
  void Done() const {
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
      if (std::find(read_.begin(), read_.end(), it.key()) == read_.end()) Fail(Here(it.key()), "unknown field");
    }
  }

  // Spelt out on first use, which is mostly a message.
  const std::string& where() const {
    if (!whereText_) whereText_ = where_.str();
    return *whereText_;
  }
  BuildContext& context() { return ctx_; }

  [[noreturn]] static void Fail(const std::string& where, const std::string& what) {
    throw SceneError(where + ": " + what);
  }
  [[noreturn]] static void Fail(const Where& where, const std::string& what) { Fail(where.str(), what); }

 private:
  Where Here(const std::string& name) const { return where_.Then("." + name); }

  // Where a value lies, spelt out only when it fails: a scene reads
  // thousands of fields, and each place built ahead would be two
  // allocations for a message that is almost never written.
  class Place {
   public:
    Place(const Where& reader, const char* field) : reader_(&reader), field_(field) {}
    Place(const Place& list, size_t index) : list_(&list), index_(index) {}
    Where where() const {
      return list_ ? list_->where().Then("[" + std::to_string(index_) + "]") : reader_->Then(std::string(".") + field_);
    }

   private:
    const Where* reader_ = nullptr;
    const char* field_ = nullptr;
    const Place* list_ = nullptr;  // set for an item of a list
    size_t index_ = 0;
  };
  [[noreturn]] static void Fail(const Place& p, const std::string& what) { Fail(p.where(), what); }

  // A component reads a dozen fields at most: a short list, searched through.
  void MarkRead(const char* name) {
    if (std::find(read_.begin(), read_.end(), name) == read_.end()) read_.emplace_back(name);
  }

  void Convert(const nlohmann::json& j, bool& out, const Place& w) {
    if (!j.is_boolean()) Fail(w, "must be true or false");
    out = j.get<bool>();
  }
  void Convert(const nlohmann::json& j, std::string& out, const Place& w) {
    if (!j.is_string()) Fail(w, "must be a string");
    out = j.get<std::string>();
  }
  template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
  void Convert(const nlohmann::json& j, T& out, const Place& w) {
    if (!j.is_number_integer()) Fail(w, "must be a whole number");
    if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())
                               : (j.get<int64_t>() < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                                  j.get<int64_t>() > static_cast<int64_t>(std::numeric_limits<T>::max()))) {
      Fail(w, "is out of range");
    }
    out = j.get<T>();
  }
  template <class T>
    requires std::is_floating_point_v<T>
  void Convert(const nlohmann::json& j, T& out, const Place& w) {
    if (!j.is_number()) Fail(w, "must be a number");
    out = j.get<T>();
  }
  void Convert(const nlohmann::json& j, Vec2& out, const Place& w) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
      Fail(w, "must be [x, y]");
    }
    out = {j[0].get<float>(), j[1].get<float>()};
  }
  void Convert(const nlohmann::json& j, Vec3& out, const Place& w) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) Fail(w, "must be [x, y] or [x, y, z]");
    for (auto& v : j) {
      if (!v.is_number()) Fail(w, "must be [x, y] or [x, y, z]");
    }
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
  }
  void Convert(const nlohmann::json& j, Color& out, const Place& w);
  void Convert(const nlohmann::json& j, Template& out, const Place& w) {
    if (!j.is_string()) Fail(w, "must name a template");
    out = ctx_.TemplateNamed(j.get<std::string>(), w.where());
  }
  template <class T>
  void Convert(const nlohmann::json& j, Ref<T>& out, const Place& w) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) Fail(w, "must be a path to an object, or null");
    std::string path = j.get<std::string>();
    Ref<T>* slot = &out;
    // The slot lives in a component that outlives the build.
    ctx_.Defer([this_ctx = &ctx_, slot, path, w = w.where()] {
      GameObject* o = this_ctx->Resolve(path);
      if (!o) Fail(w, "no object at \"" + path + "\"");
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = o;
      } else {
        T* c = o->GetComponent<T>();
        if (!c) Fail(w, "\"" + path + "\" has no such component");
        *slot = c;
      }
    });
  }
  template <class T>
    requires IsVector<T>::value
  void Convert(const nlohmann::json& j, T& out, const Place& w) {
    if (!j.is_array()) Fail(w, "must be a list");
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) Convert(j[i], out[i], Place(w, i));
  }

  const nlohmann::json& obj_;
  Where where_;
  mutable std::optional<std::string> whereText_;
  BuildContext& ctx_;
  std::vector<std::string> read_;
};

}  // namespace cove
