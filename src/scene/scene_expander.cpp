// Placements of templates, tables and the lists derived from them, written
// out into the plain tree the builder reads.
#include "scene/scene_expander.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

#include "scene/scene_error.h"

namespace cove {

namespace {

using nlohmann::json;

// The names a piece of the file can use: a table row's (innermost first),
// then the rows around it, then the file's own.
struct Env {
  // Borrowed: it points at a row in tables_ or at rootNames_, so neither may change while an Env
  // is in use.
  const json* names;
  // Null for the file's own names, which ends the search in Find.
  const Env* outer;

  // The nearest match hides those further out. Every row has its own "index", "number", "first",
  // "last" and "set", so inside a nested "each" these mean the inner row's.
  const json* Find(const std::string& n) const {
    for (const Env* e = this; e; e = e->outer) {
      auto it = e->names->find(n);
      if (it != e->names->end()) return &*it;
    }
    return nullptr;
  }
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw SceneError(where + ": " + what);
}

// ${...}: numbers, names, + - * / ( ) and ! over true and false; two whole
// numbers make a whole number (a division too, rounded toward zero).
class Expression {
 public:
  Expression(const std::string& text, const Env& env, const std::string& where)
      : s_(text), env_(env), where_(where) {}

  // Each level of the grammar calls the next tighter one: Sum, Product, Unary, Primary. Sum stops
  // at the first thing it can't use, so text left over, as in "1 2", must be refused here.
  json Evaluate() {
    json v = Sum();
    Space();
    if (i_ != s_.size()) Bad("unexpected \"" + s_.substr(i_) + "\"");
    return v;
  }

 private:
  [[noreturn]] void Bad(const std::string& what) { Fail(where_, "in \"${" + s_ + "}\": " + what); }
  void Space() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
  }
  // Skips spaces even when the character does not match, but moves past the character only on a
  // match, so callers can try one operator after another.
  bool Take(char c) {
    Space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // Two whole numbers stay whole, with overflow reported as an error; if either is a fraction,
  // both are worked out as doubles. So 7 / 2 gives 3 and 7 / 2.0 gives 3.5.
  json Arith(const json& a, const json& b, char op) {
    if (!a.is_number() || !b.is_number()) Bad(std::string("\"") + op + "\" needs two numbers");
    if (a.is_number_integer() && b.is_number_integer()) {
      const int64_t x = a.get<int64_t>(), y = b.get<int64_t>();
      int64_t r = 0;
      bool over = false;
      switch (op) {
        case '+': over = __builtin_add_overflow(x, y, &r); break;
        case '-': over = __builtin_sub_overflow(x, y, &r); break;
        case '*': over = __builtin_mul_overflow(x, y, &r); break;
        default:
          if (y == 0) Bad("division by zero");
          // The one quotient that does not fit in 64 bits; dividing would be undefined behaviour,
          // so it is marked as overflow without being computed.
          if (x == INT64_MIN && y == -1) over = true;
          else r = x / y;
      }
      if (over) Bad("a whole number too large");
      return r;
    }
    const double x = a.get<double>(), y = b.get<double>();
    switch (op) {
      case '+': return x + y;
      case '-': return x - y;
      case '*': return x * y;
      default: return x / y;
    }
  }
  // The loop folds from the left: 10 - 3 - 2 becomes 7 - 2, which is 5. Recursing on the
  // right-hand side would give 9.
  json Sum() {
    json v = Product();
    for (;;) {
      if (Take('+')) {
        v = Arith(v, Product(), '+');
      } else if (Take('-')) {
        v = Arith(v, Product(), '-');
      } else {
        return v;
      }
    }
  }
  json Product() {
    json v = Unary();
    for (;;) {
      if (Take('*')) {
        v = Arith(v, Unary(), '*');
      } else if (Take('/')) {
        v = Arith(v, Unary(), '/');
      } else {
        return v;
      }
    }
  }
  // Signs bind tighter than * and /, and may repeat. Minus is worked out as 0 - x, so it gets the
  // number and overflow checks of Arith, and whole numbers stay whole.
  json Unary() {
    if (Take('!')) {
      json v = Unary();
      if (!v.is_boolean()) Bad("\"!\" needs true or false");
      return !v.get<bool>();
    }
    if (Take('-')) return Arith(json(0), Unary(), '-');
    return Primary();
  }
  // A bracketed sum, a number or a name. A leading digit always means a number, so a name that
  // starts with a digit can't be reached.
  json Primary() {
    if (Take('(')) {
      json v = Sum();
      if (!Take(')')) Bad("a \"(\" is not closed");
      return v;
    }
    Space();
    const size_t start = i_;
    if (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
      bool fraction = false;
      if (i_ < s_.size() && s_[i_] == '.') {
        fraction = true;
        ++i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
      }
      // The limit counts the point too. At most 15 digits always fit in an int64_t, so stoll below
      // can't go out of range.
      if (i_ - start > 15) Bad("a number too long");
      const std::string digits = s_.substr(start, i_ - start);
      if (fraction) return std::stod(digits);
      return std::stoll(digits);
    }
    // The dot belongs to the name: "islands.count" is looked up as one key, the way ReadTables
    // stores it, and not as a field of "islands".
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '.')) {
      ++i_;
    }
    if (i_ == start) Bad(i_ == s_.size() ? "an expression ends too soon" : "unexpected \"" + s_.substr(i_) + "\"");
    const std::string name = s_.substr(start, i_ - start);
    const json* v = env_.Find(name);
    if (!v) Bad("no value named \"" + name + "\" here");
    // The value may be of any kind, such as a row's whole "set" object. A string comes back as
    // written, with any ${...} inside it still unexpanded.
    return *v;
  }

  // These are references, and Substitute passes a temporary string, so an Expression must be
  // evaluated in the same statement that makes it.
  const std::string& s_;
  const Env& env_;
  const std::string& where_;
  size_t i_ = 0;
};

// Not symmetric: a is the template's value and b the new one. A template's 1.5 accepts 2, but a
// template's 3 refuses 2.5. Numbers are handled apart from type() because the library gives signed
// and unsigned whole numbers different types, so 3 and -3 could otherwise seem to differ.
bool SameKind(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) return !a.is_number_integer() || b.is_number_integer();
  return a.type() == b.type();
}

// Worded to fit into a message, article included. The whole number test must come before
// is_number, which is true for whole numbers as well.
std::string KindOf(const json& v) {
  if (v.is_number_integer()) return "a whole number";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_boolean()) return "true or false";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "null";
}

// Expands one document: the tables are read first, then Value walks the tree and ExpandList
// handles "when", "each" and "place". Those three have a meaning only on objects that are items of
// a list; elsewhere they are copied like other fields.
class Expander {
 public:
  Expander(const json& file, std::string name) : file_(file), name_(std::move(name)) {}

  json Run() {
    if (!file_.is_object()) return file_;  // the builder says what is wrong
    // With neither section nothing is expanded, so a "${" in such a file stays as plain text.
    if (!file_.contains("tables") && !file_.contains("placeable")) return file_;
    // Must come before any Value call, since expressions look up the table counts and "each" looks
    // up the rows.
    ReadTables();
    if (file_.contains("placeable") && !file_["placeable"].is_object()) {
      Fail("scene.placeable", "must be an object of templates by name");
    }
    const Env root{&rootNames_, nullptr};
    json out = json::object();
    for (auto it = file_.begin(); it != file_.end(); ++it) {
      if (it.key() == "tables" || it.key() == "placeable") continue;
      if (it.key() == "objects" || it.key() == "templates") {
        // The key becomes the start of the place in messages; ObjectPlace relies on the list of
        // top objects being called "objects".
        out[it.key()] = Value(it.value(), root, it.key());
      } else {
        out[it.key()] = it.value();  // the builder checks the rest
      }
    }
    return out;
  }

 private:
  void ReadTables() {
    if (!file_.contains("tables")) return;
    const json& tables = file_["tables"];
    if (!tables.is_object()) Fail("scene.tables", "must be an object of tables by name");
    for (auto it = tables.begin(); it != tables.end(); ++it) {
      const std::string where = "tables." + it.key();
      if (!it.value().is_array()) Fail(where, "must be a list of rows");
      json rows = json::array();
      const size_t n = it.value().size();
      for (size_t i = 0; i < n; ++i) {
        const json& r = it.value()[i];
        const std::string here = where + "[" + std::to_string(i) + "]";
        if (!r.is_object()) Fail(here, "must be an object");
        json row = r;
        for (const char* derived : {"index", "number", "first", "last"}) {
          if (row.contains(derived)) Fail(here + "." + derived, "is worked out from the row's place; leave it out");
        }
        // For three rows, index runs 0 to 2, number 1 to 3, first holds for index 0 and last for
        // index 2. A table's single row is both first and last.
        row["index"] = static_cast<int64_t>(i);
        row["number"] = static_cast<int64_t>(i + 1);
        row["first"] = i == 0;
        row["last"] = i + 1 == n;
        // Lets a placement say "${set}" for every row: a row without overrides gives an empty
        // object. Without this the lookup would go on to an enclosing row's "set", or fail.
        if (!row.contains("set")) row["set"] = json::object();
        rows.push_back(std::move(row));
      }
      // Set for an empty table too, where it is 0.
      rootNames_[it.key() + ".count"] = static_cast<int64_t>(n);
      tables_[it.key()] = std::move(rows);
    }
  }

  // An expression ends at the first "}" after its "${". The whole-string case gives back a number,
  // object or other kind unchanged; mixed text always gives a string.
  json Substitute(const std::string& s, const Env& env, const std::string& where) {
    const size_t open = s.find("${");
    if (open == std::string::npos) return s;
    const size_t close = s.find('}', open);
    if (close == std::string::npos) Fail(where, "a \"${\" is not closed");
    // The whole string one expression: its value keeps its kind.
    if (open == 0 && close + 1 == s.size()) return Expression(s.substr(2, close - 2), env, where).Evaluate();
    // With number 2 and islands.count 3, "Island${number}/${islands.count}" becomes "Island2/3".
    std::string text;
    size_t at = 0;
    while (at < s.size()) {
      const size_t o = s.find("${", at);
      if (o == std::string::npos) {
        text += s.substr(at);
        break;
      }
      const size_t c = s.find('}', o);
      if (c == std::string::npos) Fail(where, "a \"${\" is not closed");
      text += s.substr(at, o - at);
      const json v = Expression(s.substr(o + 2, c - o - 2), env, where).Evaluate();
      if (v.is_string()) {
        text += v.get<std::string>();
      } else if (v.is_number() || v.is_boolean()) {
        text += v.dump();
      } else {
        Fail(where, "\"${" + s.substr(o + 2, c - o - 2) + "}\" is " + KindOf(v) + ", not a text");
      }
      // The search goes on in the source string, not in the text built so far, so a "${" that came
      // in with a value is not expanded here.
      at = c + 1;
    }
    return text;
  }

  // `root`: the top of a placeable template, whose name is the placement's.
  json Value(const json& v, const Env& env, const std::string& where, bool root = false) {
    if (v.is_string()) return Substitute(v.get<std::string>(), env, where);
    if (v.is_array()) {
      json out = json::array();
      // Any list can grow or shrink here, not just lists of children.
      ExpandList(v, env, where, out);
      return out;
    }
    if (v.is_object()) {
      json out = json::object();
      const std::string here = root ? where : ObjectPlace(v, where);
      // Only values are expanded; keys are copied as written.
      for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = Value(it.value(), env, here + "." + it.key());
      return out;
    }
    return v;
  }

  // An object of the tree names its place by its path ("World/Islands/Island2"),
  // anything else by its field and index ("...Pier.components[0].min").
  static std::string ObjectPlace(const json& v, const std::string& where) {
    // For an object named "Pier" at "World/Islands.children[2]", the index and ".children" are cut
    // off, giving "World/Islands/Pier". At "objects[0]" nothing is left before the name, so the
    // place is the name alone. Items of other lists keep their index.
    auto n = v.find("name");
    if (n == v.end() || !n->is_string()) return where;
    std::string base = where;
    const size_t bracket = base.rfind('[');
    if (bracket != std::string::npos && base.back() == ']') {
      const std::string list = base.substr(0, bracket);
      for (const char* name : {".children", "objects"}) {
        const size_t at = list.rfind(name);
        if (at != std::string::npos && at + std::strlen(name) == list.size()) {
          base = list.substr(0, at);
          return (base.empty() ? "" : base + "/") + n->get<std::string>();
        }
      }
    }
    return where;
  }

  // The text is an expression on its own, without "${" and "}". An item with no "when" is kept.
  bool When(const json& item, const Env& env, const std::string& where) {
    auto w = item.find("when");
    if (w == item.end()) return true;
    if (!w->is_string()) Fail(where + ".when", "must be an expression such as \"first\" or \"!last\"");
    const json v = Expression(w->get<std::string>(), env, where + ".when").Evaluate();
    if (!v.is_boolean()) Fail(where + ".when", "must come to true or false");
    return v.get<bool>();
  }

  // Appends to out rather than returning a list, so the rows Each writes land among the
  // neighbouring items in file order.
  void ExpandList(const json& list, const Env& env, const std::string& where, json& out) {
    for (size_t i = 0; i < list.size(); ++i) {
      const json& item = list[i];
      const std::string here = where + "[" + std::to_string(i) + "]";
      if (!item.is_object()) {
        out.push_back(Value(item, env, here));
        continue;
      }
      // Tested before "when", because on such an item "when" is asked once per row and may use
      // that row's names.
      if (item.contains("each")) {
        Each(item, env, where, here, out);
        continue;
      }
      // A dropped item is not expanded at all, so errors in its expressions don't show for this
      // placement.
      if (!When(item, env, ObjectPlace(item, here))) continue;
      json copy = item;
      // Place refuses fields it does not know, and the plain tree has no use for "when".
      copy.erase("when");
      if (copy.contains("place")) {
        out.push_back(Place(copy, env, here));
      } else {
        out.push_back(Value(copy, env, here));
      }
    }
  }

  // {"each": table, "item": x} or {"each": table, "items": [...]}: once per
  // row, or per row for which "when" holds.
  // `list` is where the list lies, `where` the item's own place.
  void Each(const json& item, const Env& env, const std::string& list, const std::string& where, json& out) {
    for (auto it = item.begin(); it != item.end(); ++it) {
      if (it.key() != "each" && it.key() != "item" && it.key() != "items" && it.key() != "when") {
        Fail(where + "." + it.key(), "unknown field");
      }
    }
    if (!item["each"].is_string()) Fail(where + ".each", "must name a table");
    const std::string table = item["each"].get<std::string>();
    auto rows = tables_.find(table);
    if (rows == tables_.end()) Fail(where + ".each", "no table \"" + table + "\"");
    // Equal means both are there or neither is.
    if (item.contains("item") == item.contains("items")) Fail(where, "needs one of \"item\" or \"items\"");
    // A single item is wrapped in a list so that both forms take the same path; the body may
    // itself hold "each", "when" or "place".
    json body = item.contains("item") ? json::array({item["item"]}) : item["items"];
    if (!body.is_array()) Fail(where + ".items", "must be a list");
    for (const json& row : rows->second) {
      const Env inner{&row, &env};
      // A "when" here picks rows: the islands after the first, say.
      if (!When(item, inner, where)) continue;
      // Passes the list's place, not the item's. A place such as "World.children[0][0]" would no
      // longer end in ".children" plus one index, and ObjectPlace could not turn it into a path.
      ExpandList(body, inner, list, out);
    }
  }

  // A copy of a placeable template with its placement's name and overrides.
  json Place(const json& p, const Env& env, const std::string& where) {
    for (auto it = p.begin(); it != p.end(); ++it) {
      if (it.key() != "place" && it.key() != "name" && it.key() != "set") Fail(where + "." + it.key(), "unknown field");
    }
    if (!p["place"].is_string()) Fail(where + ".place", "must name a placeable template");
    const std::string tname = p["place"].get<std::string>();
    const json* placeable = file_.contains("placeable") ? &file_["placeable"] : nullptr;
    if (!placeable || !placeable->contains(tname)) Fail(where + ".place", "no placeable template \"" + tname + "\"");
    // Stops a template that places itself, directly or through others, from recursing without end.
    // A throw skips the matching decrement, which does no harm because it ends the whole run.
    if (++depth_ > 16) Fail(where, "templates placed inside each other more than 16 deep");
    // The template is expanded with the names known at the placement, so its expressions and its
    // "when" conditions can use the current row.
    json placed = Value((*placeable)[tname], env, "placeable." + tname, true);
    if (!placed.is_object()) Fail("placeable." + tname, "must be an object");
    if (p.contains("name")) placed["name"] = Value(p["name"], env, where + ".name");
    if (!placed.contains("name") || !placed["name"].is_string()) Fail("placeable." + tname, "needs a \"name\"");
    const std::string here = ObjectPlace(placed, where) + " (" + tname + ")";
    if (p.contains("set")) {
      json set = Value(p["set"], env, here + ".set");
      // "${set}" hands over a row's overrides as written; their own ${...}
      // are the row's too.
      if (p["set"].is_string()) set = Value(set, env, here + ".set");
      if (!set.is_object()) Fail(here + ".set", "must be an object of overrides by path");
      // Runs on the expanded copy, so paths use final names and can't reach parts that "when" left
      // out. Keys come in sorted order, so "A.Text" is applied before "A.Text.fontSize" and the
      // single field wins.
      for (auto it = set.begin(); it != set.end(); ++it) Override(placed, it.key(), it.value(), here);
    }
    --depth_;
    return placed;
  }

  // "A/B.Type.field": value, "A/B.Type": {fields}, "A/B.rect.pos", "A/B.active".
  void Override(json& root, const std::string& key, const json& value, const std::string& where) {
    const std::string here = where + ": set \"" + key + "\"";
    // For "Dock/Sign.Text.fontSize" the first dot, at 9, ends the path "Dock/Sign"; the next
    // splits "Text" from "fontSize". Object names on the path therefore can't contain a dot.
    const size_t dot = key.find('.');
    if (dot == std::string::npos) Fail(here, "must be a path to an object, a dot and a field");
    const std::string path = key.substr(0, dot);
    json* o = &root;
    size_t at = 0;
    // Goes down one child per step, taking the first with that name. The template's top object is
    // not part of the path, and an empty path, as in ".rect.pos", means that object itself.
    while (at < path.size()) {
      const size_t slash = path.find('/', at);
      const std::string step = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
      json* next = nullptr;
      if (o->contains("children") && (*o)["children"].is_array()) {
        for (json& c : (*o)["children"]) {
          if (c.is_object() && c.value("name", "") == step) {
            next = &c;
            break;
          }
        }
      }
      if (!next) Fail(here, "no object \"" + path.substr(0, slash) + "\" in the template");
      o = next;
      at = slash == std::string::npos ? path.size() : slash + 1;
    }
    std::string rest = key.substr(dot + 1);
    const size_t dot2 = rest.find('.');
    const std::string head = rest.substr(0, dot2);
    const std::string field = dot2 == std::string::npos ? "" : rest.substr(dot2 + 1);
    json* target = nullptr;
    static const std::set<std::string> objectFields{"active", "tag", "layer", "rect"};
    // These four heads mean the object's own fields; any other head is taken as a component type.
    if (objectFields.count(head)) {
      if (!o->contains(head)) Fail(here, "the template's object has no \"" + head + "\" to override");
      target = &(*o)[head];
      if (field.empty()) {
        Assign(*target, value, here);
        return;
      }
    } else {
      if (o->contains("components") && (*o)["components"].is_array()) {
        for (json& c : (*o)["components"]) {
          if (c.is_object() && c.value("type", "") == head) {
            target = &c;
            break;
          }
        }
      }
      if (!target) Fail(here, "the template's object has no component \"" + head + "\"");
      if (field.empty()) {
        if (!value.is_object()) Fail(here, "must be an object of the component's fields");
        // Fields are assigned one by one, so those not mentioned keep the template's values.
        for (auto it = value.begin(); it != value.end(); ++it) {
          if (it.key() == "type") Fail(here + "." + it.key(), "a component's type cannot be overridden");
          if (!target->contains(it.key())) Fail(here, "no field \"" + it.key() + "\" in the template's " + head);
          Assign((*target)[it.key()], it.value(), here + "." + it.key());
        }
        return;
      }
    }
    // An override can only replace a field the template already has, so a misspelt name is an
    // error and not a new field. The object test also refuses a field below a plain value, as in
    // "A.active.x".
    if (!target->is_object() || !target->contains(field)) {
      Fail(here, "no field \"" + field + "\" in the template's " + head);
    }
    Assign((*target)[field], value, here);
  }

  static void Assign(json& slot, const json& value, const std::string& where) {
    // Only the outer kind is compared: a list may replace a list of another length or with other
    // contents.
    if (!SameKind(slot, value)) Fail(where, "must be " + KindOf(slot) + ", as in the template");
    // A number where the template has a fraction stays a fraction.
    if (slot.is_number_float() && value.is_number_integer()) {
      slot = value.get<double>();
    } else {
      slot = value;
    }
  }

  const json& file_;
  std::string name_;
  json rootNames_ = json::object();
  std::map<std::string, json> tables_;
  // How many Place calls are open at the moment, not how many were made in total.
  int depth_ = 0;
};

}  // namespace

// The Expander holds only a reference to file, which is enough because it lives just for this call
// and the result is a separate document.
json ExpandScene(const json& file, const std::string& name) { return Expander(file, name).Run(); }

}  // namespace cove
