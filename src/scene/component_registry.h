// The component types a scene file may name: how each is added to an object,
// how its fields are read, and the actions a button may call on it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "scene/field_reader.h"

namespace cove {

// What a call from the file passes along: an object ("arg") and a number ("value").
struct CallArg {
  GameObject* object = nullptr;
  double number = 0;
};

class ComponentRegistry {
 public:
  using Action = std::function<void(Component& target, const CallArg& argument)>;

  template <class T>
  void Add(const std::string& type, std::function<void(T&, FieldReader&)> bind) {
    Entry e;
    e.make = [bind](GameObject& o, FieldReader& r) -> Component& {
      T& c = o.AddComponent<T>();
      bind(c, r);
      return c;
    };
    entries_[type] = std::move(e);
  }

  template <class T>
  void AddAction(const std::string& type, const std::string& name, std::function<void(T&)> f) {
    entries_.at(type).actions[name] = [f](Component& c, const CallArg&) { f(static_cast<T&>(c)); };
  }
  template <class T, class A>
  void AddAction(const std::string& type, const std::string& name, std::function<void(T&, A*)> f) {
    entries_.at(type).actions[name] = [f](Component& c, const CallArg& a) {
      f(static_cast<T&>(c), a.object ? a.object->GetComponent<A>() : nullptr);
    };
  }

  // An action whose argument is an object itself (show this window, hide that one).
  template <class T>
  void AddObjectAction(const std::string& type, const std::string& name,
                       std::function<void(T&, GameObject*)> f) {
    entries_.at(type).actions[name] = [f](Component& c, const CallArg& a) { f(static_cast<T&>(c), a.object); };
  }
  // An action taking a number (a reward's factor).
  template <class T>
  void AddNumberAction(const std::string& type, const std::string& name, std::function<void(T&, double)> f) {
    entries_.at(type).actions[name] = [f](Component& c, const CallArg& a) { f(static_cast<T&>(c), a.number); };
  }

  bool Has(const std::string& type) const { return entries_.count(type) != 0; }
  Component& Make(const std::string& type, GameObject& o, FieldReader& r) const {
    return entries_.at(type).make(o, r);
  }
  const Action* FindAction(const std::string& type, const std::string& name) const {
    auto it = entries_.find(type);
    if (it == entries_.end()) return nullptr;
    auto a = it->second.actions.find(name);
    return a == it->second.actions.end() ? nullptr : &a->second;
  }

 private:
  struct Entry {
    std::function<Component&(GameObject&, FieldReader&)> make;
    std::map<std::string, Action> actions;
  };
  std::map<std::string, Entry> entries_;
};

// Every type the game's scene file may use.
const ComponentRegistry& GameComponents();

}  // namespace cove
