// The scene file's object trees, templates and references.
#include "scene/scene_builder.h"

#include <nlohmann/json.hpp>

#include "core/experience_table.h"
#include "core/island.h"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "scene/component_registry.h"
#include "scene/scene_expander.h"

namespace cove {

using nlohmann::json;

void FieldReader::Convert(const json& j, Color& out, const Place& w) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned v = 0;
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
      Fail(w, "must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
    v = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
    if (s.size() == 7) v = (v << 8) | 0xffu;
    out = {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
           (v & 0xff) / 255.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    Fail(w, "must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
  }
  for (auto& v : j) {
    if (!v.is_number()) Fail(w, "must be [r, g, b(, a)] numbers");
  }
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

SceneFile LoadSceneFile(const std::filesystem::path& path) {
  // A scene is a file of some size: a device (/dev/zero) would be read
  // until memory runs out, a FIFO would block for ever.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw SceneError(path.string() + ": is not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(path.string() + ": cannot be read");
  // Read in pieces and stopped past the limit, whatever the file claims its size is.
  std::string text;
  char piece[1 << 16];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxSceneBytes) {
      throw SceneError(path.string() + ": is more than a scene's " + std::to_string(kMaxSceneBytes) + " bytes");
    }
  }
  return ParseSceneFile(text, path.string());
}

SceneFile ParseSceneFile(const std::string& text, const std::string& name) {
  // Copying and building a document recurse once per level, so a file nested
  // without end would overflow the stack; the parser itself does not recurse
  // and is stopped the moment it goes too deep.
  struct TooDeep {};
  // Two values under one key of an object: the parser keeps the last one
  // and the first would be dropped without a word.
  struct Duplicate {
    std::string key;
  };
  // The keys met so far in each open object (a list holds none).
  std::vector<std::set<std::string>> open;
  // level counts the lists and objects around the event's value, so a
  // start at kMaxSceneDepth would open one too many.
  const json::parser_callback_t depth = [&open](int level, json::parse_event_t event, json& parsed) {
    const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && level >= kMaxSceneDepth) throw TooDeep{};
    if (opens) open.emplace_back();
    if (event == json::parse_event_t::object_end || event == json::parse_event_t::array_end) {
      if (!open.empty()) open.pop_back();
    }
    if (event == json::parse_event_t::key && !open.empty() && parsed.is_string()) {
      if (!open.back().insert(parsed.get<std::string>()).second) throw Duplicate{parsed.get<std::string>()};
    }
    return true;
  };
  SceneFile f;
  f.name = std::filesystem::path(name).filename().string();
  json parsed;
  try {
    parsed = json::parse(text, depth);
  } catch (const json::exception& e) {
    // A syntax error, or a number past what a double holds (1e400).
    throw SceneError(name + ": not valid JSON (" + e.what() + ")");
  } catch (const TooDeep&) {
    throw SceneError(name + ": nested more than " + std::to_string(kMaxSceneDepth) +
                     " levels deep; a scene needs far fewer");
  } catch (const Duplicate& d) {
    throw SceneError(name + ": the key \"" + d.key + "\" appears twice in one object; only one may stand");
  }
  f.json = std::make_shared<const json>(ExpandScene(parsed, name));
  return f;
}

namespace {

// One build: the scene's tree, or one template instance.
class Unit final : public BuildContext {
 public:
  // For the scene itself root is null; for a template it is the instance being filled. The
  // document is held by reference, so it has to outlive the Unit.
  Unit(Scene& scene, const ComponentRegistry& registry, const json& file, GameObject* root)
      : scene_(scene), registry_(registry), file_(file), root_(root) {}

  // Returns null when nothing is found, and the caller turns that into an error with the field's
  // place. An empty path or "." means the instance's own root, so in the scene's Unit, which has
  // none, it finds nothing.
  GameObject* Resolve(const std::string& path) override {
    if (!path.empty() && path[0] == '/') return scene_.Find(path.substr(1));
    if (path == "." || path.empty()) return root_;
    return root_ ? root_->Find(path) : scene_.Find(path);
  }
  void Defer(std::function<void()> f) override { deferred_.push_back(std::move(f)); }
  Template TemplateNamed(const std::string& name, const Where& where) override;
  const ComponentRegistry& registry() const override { return registry_; }

  // Builds an object's settings, components and children into `o`.
  void Fill(GameObject& o, const json& j, const Where& where);
  // Called once the tree is filled, because a path may name an object that comes later in the
  // file. Callbacks run in the order they were deferred, which the "lifebuoys" readers rely on.
  void Finish() {
    // Resolving may defer more (a template's own references); run to the end.
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
  }

  std::shared_ptr<const json> fileHolder;  // keeps templates' source alive

 private:
  void ReadRect(GameObject& o, const json& j, const Where& where);
  void AddComponents(GameObject& o, const json& list, const Where& where);

  Scene& scene_;
  const ComponentRegistry& registry_;
  const json& file_;
  GameObject* root_;
  std::vector<std::function<void()>> deferred_;
};

// Settings are applied in the order written here, whatever their order in the file. A key that is
// absent makes no call, so the transform keeps the value it has.
void Unit::ReadRect(GameObject& o, const json& j, const Where& where) {
  FieldReader r(j, where, *this);
  auto& t = o.transform();
  Vec2 v;
  if (r.Has("anchorMin")) { r("anchorMin", v); t.SetAnchorMin(v); }
  if (r.Has("anchorMax")) { r("anchorMax", v); t.SetAnchorMax(v); }
  // Sets both corners and comes after them, so it wins over anchorMin and anchorMax when a file
  // gives all three.
  if (r.Has("anchor")) { r("anchor", v); t.SetAnchorMin(v); t.SetAnchorMax(v); }
  if (r.Has("pivot")) { r("pivot", v); t.SetPivot(v); }
  if (r.Has("size")) { r("size", v); t.SetSizeDelta(v); }
  if (r.Has("pos")) { r("pos", v); t.SetAnchoredPosition(v); }
  if (r.Has("offsetMin")) { r("offsetMin", v); t.SetOffsetMin(v); }
  if (r.Has("offsetMax")) { r("offsetMax", v); t.SetOffsetMax(v); }
  float rot = 0;
  if (r.Has("rotation")) { r("rotation", rot); t.SetLocalEulerAngles({0, 0, rot}); }
  Vec2 scale{1, 1};
  if (r.Has("scale")) { r("scale", scale); t.SetLocalScale({scale.x, scale.y, 1}); }
  r.Done();
}

void Unit::AddComponents(GameObject& o, const json& list, const Where& where) {
  if (!list.is_array()) FieldReader::Fail(where.Then(".components"), "must be a list");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    // Builds the indexed place only when an error needs it.
    auto here = [&] { return where.Then(".components[" + std::to_string(i) + "]"); };
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      FieldReader::Fail(here(), "needs a \"type\"");
    }
    std::string type = c["type"].get<std::string>();
    // Tested before Make, whose lookup would otherwise throw an out_of_range without saying where
    // in the file the name stands.
    if (!registry_.Has(type)) FieldReader::Fail(here().Then(".type"), "unknown component \"" + type + "\"");
    FieldReader r(c, where.Then("." + type), *this);
    // The type was read directly from the JSON above, so the reader has to be told, or Done would
    // report it as an unknown field.
    r.Skip("type");
    registry_.Make(type, o, r);
    r.Done();
  }
}

// Calls itself for each child. Documents from ParseSceneFile have limited nesting, and that keeps
// this recursion within the stack.
void Unit::Fill(GameObject& o, const json& j, const Where& where) {
  if (!j.is_object()) FieldReader::Fail(where, "must be an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Includes "name", which is not applied here because the object was given its name when it was
    // created.
    static const std::set<std::string> keys{"name", "active", "tag", "layer", "rect", "components", "children"};
    if (!keys.count(it.key())) FieldReader::Fail(where.Then("." + it.key()), "unknown field");
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) FieldReader::Fail(where.Then(".active"), "must be true or false");
    o.SetActive(j["active"].get<bool>());
  }
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) FieldReader::Fail(where.Then(".tag"), "must be a string");
    o.SetTag(j["tag"].get<std::string>());
  }
  if (j.contains("layer")) {
    if (!j["layer"].is_number_integer()) FieldReader::Fail(where.Then(".layer"), "must be a whole number");
    o.SetLayer(j["layer"].get<int>());
  }
  if (j.contains("rect")) ReadRect(o, j["rect"], where.Then(".rect"));
  if (j.contains("components")) AddComponents(o, j["components"], where);
  if (j.contains("children")) {
    const json& kids = j["children"];
    if (!kids.is_array()) FieldReader::Fail(where.Then(".children"), "must be a list");
    for (const json& k : kids) {
      if (!k.is_object() || !k.contains("name") || !k["name"].is_string()) {
        FieldReader::Fail(where.Then(".children"), "every child needs a \"name\"");
      }
      std::string n = k["name"].get<std::string>();
      GameObject& child = scene_.CreateObject(n, &o);
      // The child's place is one step on from its parent's, never the whole
      // path again: a deep tree builds in time linear in its size.
      Fill(child, k, where.Then("/" + n));
    }
  }
}

// Looks the template up at once, so a wrong name fails at the field that uses it, but builds
// nothing yet. A template that names itself therefore does not recurse here.
Template Unit::TemplateNamed(const std::string& name, const Where& where) {
  const json* templates = file_.contains("templates") ? &file_["templates"] : nullptr;
  if (!templates || !templates->is_object() || !templates->contains(name)) {
    FieldReader::Fail(where, "no template \"" + name + "\"");
  }
  // The returned function may run long after this Unit is gone, so it owns a share of the
  // document. The pointer taken next leads into that document, which is why fileHolder must hold
  // the same one that file_ refers to.
  std::shared_ptr<const json> keep = fileHolder;
  const json* tj = &(*templates)[name];
  const ComponentRegistry* registry = &registry_;
  return [keep, tj, registry, name](GameObject& root) {
    // A Unit of its own with the instance as root, so relative paths in the template stay inside
    // that instance.
    Unit u(root.scene(), *registry, *keep, &root);
    u.fileHolder = keep;
    try {
      u.Fill(root, *tj, Where("templates." + name));
      u.Finish();
    } catch (const SceneError& e) {
      // Checked at load, so this means the scene changed under the template.
      root.scene().Log(std::string("template failed: ") + e.what());
    }
  };
}

}  // namespace

namespace {

// [[mantissa, exponent], ...]: the experience to leave each level, from
// level 0 (never used) on. Mantissas are single precision, as the saves keep them.
std::vector<BigDigit> ReadExperienceTable(const json& j) {
  const std::string where = "scene.experienceTable";
  if (!j.is_array() || j.size() < 2) throw SceneError(where + ": must be a list of at least two [mantissa, exponent]");
  std::vector<BigDigit> out;
  for (size_t i = 0; i < j.size(); ++i) {
    const json& e = j[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number_integer()) {
      throw SceneError(at + ": must be [mantissa, exponent], a number and a whole number");
    }
    const auto m = static_cast<float>(e[0].get<double>());
    const int64_t x = e[1].get<int64_t>();
    if (!(m >= 1 && m < 10)) throw SceneError(at + ": the mantissa must be from 1 to below 10");
    if (x < 0 || x > Island::kLargestAmountExponent) {
      throw SceneError(at + ": the exponent must be from 0 to " + std::to_string(Island::kLargestAmountExponent));
    }
    out.emplace_back(static_cast<double>(m), x);
  }
  return out;
}

}  // namespace

SceneBuilder::SceneBuilder(const ComponentRegistry& registry, std::shared_ptr<const json> file)
    : registry_(registry), file_(std::move(file)) {}

void SceneBuilder::Build(Scene& scene) {
  const json& f = *file_;
  if (!f.is_object()) throw SceneError("scene: must be an object");
  for (auto it = f.begin(); it != f.end(); ++it) {
    if (it.key() != "objects" && it.key() != "templates" && it.key() != "comment" && it.key() != "experienceTable") {
      throw SceneError("scene." + it.key() + ": unknown field");
    }
  }
  if (!f.contains("objects") || !f["objects"].is_array()) throw SceneError("scene.objects: missing");
  if (f.contains("templates") && !f["templates"].is_object()) {
    throw SceneError("scene.templates: must be an object");
  }
  // Read before any object: the progress store takes it when it is made.
  if (f.contains("experienceTable")) scene.Shared<ExperienceTable>().Set(ReadExperienceTable(f["experienceTable"]));
  std::vector<GameObject*> roots;
  try {
    Unit unit(scene, registry_, f, nullptr);
    unit.fileHolder = file_;
    // Paths start with a top-level name, so two alike would leave every
    // path below the second one reaching into the first.
    std::set<std::string> names;
    for (const json& o : f["objects"]) {
      if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) {
        throw SceneError("scene.objects: every object needs a \"name\"");
      }
      std::string n = o["name"].get<std::string>();
      if (!names.insert(n).second) throw SceneError(n + ": a second top-level object of that name");
      GameObject& g = scene.CreatePending(n);
      roots.push_back(&g);
      unit.Fill(g, o, Where(n));
    }
    unit.Finish();
    // Every template is built once, lifeless, so its faults show now.
    if (f.contains("templates")) {
      for (auto it = f["templates"].begin(); it != f["templates"].end(); ++it) {
        GameObject& scratch = scene.CreatePending("template check");
        Unit u(scene, registry_, f, &scratch);
        u.fileHolder = file_;
        try {
          u.Fill(scratch, it.value(), Where("templates." + it.key()));
          u.Finish();
        } catch (...) {
          scene.Discard(scratch);
          throw;
        }
        scene.Discard(scratch);
      }
    }
  } catch (...) {
    for (GameObject* g : roots) scene.Discard(*g);
    throw;
  }
  for (GameObject* g : roots) scene.Release(*g);
}

void BuildScene(Scene& scene, const SceneFile& file) {
  SceneBuilder(GameComponents(), file.json).Build(scene);
}

}  // namespace cove
