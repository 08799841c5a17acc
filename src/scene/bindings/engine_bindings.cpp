// Scene file fields of the engine's own components.
#include <memory>

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/effects.h"
#include "engine/physics.h"
#include "engine/scroll_view.h"
#include "engine/ui.h"
#include "scene/bindings/bindings.h"

namespace cove {

namespace {

// Text and Image both call this before reading their own fields, so a field added here becomes
// part of both formats.
void ReadGraphic(Graphic& g, FieldReader& r) {
  r.Optional("color", g.color);
  r.Optional("raycastTarget", g.raycastTarget);
  // The switch is a setter rather than a plain member, so it goes through a local. Starting at
  // true means a graphic whose record leaves the field out is enabled, whatever state it had
  // before.
  bool enabled = true;
  r.Optional("enabled", enabled);
  g.SetEnabled(enabled);
}

}  // namespace

// Works in two passes. While the record is read, each entry is parsed and its action looked up;
// the target's component is searched for only in the deferred step, which then passes a
// ready-to-run closure to `add`. So `add` is not called before this function returns unless Defer
// runs its step at once.
void ReadCalls(const char* field, FieldReader& r, const std::function<void(std::function<void()>)>& add) {
  const nlohmann::json* list = r.Raw(field);
  // The whole list is optional: without the field nothing is added and nothing fails.
  if (!list) return;
  if (!list->is_array()) FieldReader::Fail(r.where() + "." + field, "must be a list");
  for (size_t i = 0; i < list->size(); ++i) {
    struct Entry {
      Ref<GameObject> target, argument;
      std::string call;
      double value = 0;
    };
    // Shared ownership keeps the entry alive after this iteration, because the deferred step still
    // reads its target, argument and value. An entry on the stack would be gone by then.
    auto e = std::make_shared<Entry>();
    // Names the entry in error messages by its zero-based position: the second entry of "onClick"
    // ends in ".onClick[1]".
    std::string where = r.where() + "." + field + "[" + std::to_string(i) + "]";
    FieldReader er((*list)[i], where, r.context());
    er("target", e->target);
    er("call", e->call);
    er.Optional("arg", e->argument);
    er.Optional("value", e->value);
    er.Done();
    // Splits at the first dot: "ScreenLevel.LevelUp" gives type "ScreenLevel" and action
    // "LevelUp". The action name is everything after that dot, further dots included.
    size_t dot = e->call.find('.');
    if (dot == std::string::npos) FieldReader::Fail(where + ".call", "must be \"Type.Action\"");
    std::string type = e->call.substr(0, dot), action = e->call.substr(dot + 1);
    // Looked up while reading, so a misspelt action fails with its place in the file instead of on
    // the first click. The action must therefore be registered before a scene is read. The closure
    // keeps this bare pointer, so the registry must leave the action where it is for as long as
    // listeners can run.
    const ComponentRegistry::Action* act = r.context().registry().FindAction(type, action);
    if (!act) FieldReader::Fail(where + ".call", "no action \"" + e->call + "\"");
    // Everything is captured by value, `add` included: the caller's function object and the reader
    // may be gone when this step runs.
    r.context().Defer([e, act, type, where, add] {
      // The action is known to exist for the type, but only now can the target object be asked
      // whether it carries such a component. ComponentNamed gives null if it does not.
      Component* target = ComponentNamed(*e->target, type);
      if (!target) FieldReader::Fail(where + ".target", "has no " + type);
      Ref<Component> t(target);
      Ref<GameObject> arg = e->argument;
      double value = e->value;
      // Runs on each click or drag, possibly long after loading. A target that has since been
      // destroyed turns the call into a no-op. An argument that was left out or is gone arrives as
      // null, and a missing value as 0.
      add([t, arg, value, act] {
        if (t) (*act)(*t, CallArg{arg.get(), value});
      });
    });
  }
}

namespace {

void ReadClicks(Button& b, FieldReader& r) {
  // The listener is attached from ReadCalls' deferred step, so the button is held by a Ref and
  // checked then instead of being captured by reference.
  Ref<Button> button(b);
  ReadCalls("onClick", r, [button](std::function<void()> f) {
    if (button) button->AddListener(std::move(f));
  });
}

}  // namespace

// Calling this only registers. Each lambda runs later, for a component of that name in a scene,
// and fills its fields from the record. The name is the spelling used in the scene file, so
// changing one breaks the scenes that use it.
void BindEngine(ComponentRegistry& r) {
  r.Add<Canvas>("Canvas", [](Canvas& c, FieldReader& f) {
    f.Optional("worldSpace", c.worldSpace);
    f.Optional("sortOrder", c.sortOrder);
  });
  r.Add<Modal>("Modal", [](Modal& m, FieldReader& f) { f.Optional("coversInterfaceBelow", m.coversInterfaceBelow); });
  r.Add<Text>("Text", [](Text& t, FieldReader& f) {
    ReadGraphic(t, f);
    f.Optional("text", t.text);
    f.Optional("fontSize", t.fontSize);
    f.Optional("bold", t.bold);
    // The local default decides the outcome when the field is absent: the text is centred even if
    // the class itself starts otherwise. Any other word fails instead of falling back.
    std::string align = "center";
    f.Optional("align", align);
    if (align == "left") t.align = TextAlign::Left;
    else if (align == "right") t.align = TextAlign::Right;
    else if (align == "center") t.align = TextAlign::Center;
    else FieldReader::Fail(f.where() + ".align", "must be left, center or right");
  });
  r.Add<Image>("Image", [](Image& i, FieldReader& f) {
    ReadGraphic(i, f);
    f.Optional("sprite", i.sprite);
    f.Optional("fillAmount", i.fillAmount);
    f.Optional("coversOutside", i.coversOutside);
    // Works as the text's alignment does: an absent field sets None explicitly, and an unknown
    // word fails.
    std::string fill = "none";
    f.Optional("fillMethod", fill);
    if (fill == "none") i.fillMethod = FillMethod::None;
    else if (fill == "horizontal") i.fillMethod = FillMethod::Horizontal;
    else if (fill == "vertical") i.fillMethod = FillMethod::Vertical;
    else if (fill == "radial") i.fillMethod = FillMethod::Radial;
    else FieldReader::Fail(f.where() + ".fillMethod", "must be none, horizontal, vertical or radial");
  });
  r.Add<Button>("Button", [](Button& b, FieldReader& f) {
    f.Optional("interactable", b.interactable);
    f.Optional("normalColor", b.normalColor);
    f.Optional("disabledColor", b.disabledColor);
    ReadClicks(b, f);
  });
  r.Add<ScrollView>("ScrollView", [](ScrollView& v, FieldReader& f) {
    f("content", v.content);
    f.Optional("horizontal", v.horizontal);
    f.Optional("vertical", v.vertical);
    f.Optional("inertia", v.inertia);
    f.Optional("decelerationRate", v.decelerationRate);
    // Both drag lists share this handle. As with clicks, the hooks are attached in the deferred
    // step, so the view is checked first.
    Ref<ScrollView> view(v);
    ReadCalls("onBeginDrag", f, [view](std::function<void()> g) {
      if (view) view->AddBeginDragListener(std::move(g));
    });
    ReadCalls("onEndDrag", f, [view](std::function<void()> g) {
      if (view) view->AddEndDragListener(std::move(g));
    });
  });
  r.Add<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& g, FieldReader& f) {
    f.Optional("spacing", g.spacing);
  });
  r.Add<Outline>("Outline", [](Outline& o, FieldReader& f) {
    f.Optional("effectColor", o.effectColor);
    f.Optional("effectDistance", o.effectDistance);
    bool enabled = true;
    f.Optional("enabled", enabled);
    o.SetEnabled(enabled);
  });
  r.Add<LineRenderer>("LineRenderer", [](LineRenderer& l, FieldReader& f) {
    f.Optional("startColor", l.startColor);
    f.Optional("endColor", l.endColor);
    f.Optional("width", l.width);
  });
  r.Add<Animation>("Animation", [](Animation& a, FieldReader& f) {
    std::vector<std::string> names;
    std::vector<float> lengths;
    f("clips", names);
    f("lengths", lengths);
    // The two lists are parallel, paired by index: three clips with two lengths fail here, before
    // the loop below could read past the shorter one.
    if (names.size() != lengths.size()) {
      FieldReader::Fail(f.where() + ".lengths", "needs one length per clip");
    }
    for (size_t i = 0; i < names.size(); ++i) a.AddClip(names[i], lengths[i]);
    f.Optional("playAutomatically", a.playAutomatically);
    struct Pose {
      std::string clip;
      Vec2 pos;
    };
    std::vector<Pose> poses;
    f.Records<Pose>("poses", poses, [](Pose& p, FieldReader& pf) {
      pf("clip", p.clip);
      pf("pos", p.pos);
    }, false);
    for (const Pose& p : poses) {
      // Needs the clips added above, so poses must be read after them; otherwise HasClip would
      // refuse every pose.
      if (!a.HasClip(p.clip)) FieldReader::Fail(f.where() + ".poses", "names no clip \"" + p.clip + "\"");
      a.SetPose(p.clip, p.pos);
    }
  });
  r.Add<Animator>("Animator", [](Animator& a, FieldReader& f) {
    std::vector<std::string> names;
    std::vector<float> lengths;
    f.Optional("triggers", names);
    f.Optional("lengths", lengths);
    // Both lists may be left out together, as 0 equals 0; giving only one of them with entries in
    // it fails.
    if (names.size() != lengths.size()) {
      FieldReader::Fail(f.where() + ".lengths", "needs one length per trigger");
    }
    // Assigned by name, so a trigger listed twice keeps its last length.
    for (size_t i = 0; i < names.size(); ++i) a.triggerLengths[names[i]] = lengths[i];
    // "motions": [{"trigger": "Fly", "move": [0, 160], "fade": true}]
    std::vector<std::pair<std::string, Animator::Motion>> motions;
    // The inner reader `r` hides the registry `r` of the enclosing function; inside this lambda it
    // is the single motion's record.
    f.Records<std::pair<std::string, Animator::Motion>>("motions", motions, [](auto& m, FieldReader& r) {
      r("trigger", m.first);
      r.Optional("move", m.second.move);
      r.Optional("fade", m.second.fade);
    }, false);
    for (auto& [name, m] : motions) a.motions[name] = m;
  });
  r.Add<ParticleEffect>("ParticleEffect", [](ParticleEffect& p, FieldReader& f) {
    f.Optional("duration", p.duration);
    if (p.duration < 0) FieldReader::Fail(f.where() + ".duration", "must be 0 or more");
    f.Optional("loop", p.loop);
    f.Optional("playOnAwake", p.playOnAwake);
    f.Optional("sprite", p.sprite);
    f.Optional("color", p.color);
  });
  r.Add<Trail>("Trail", [](Trail& t, FieldReader& f) {
    f.Optional("emitting", t.emitting);
    f.Optional("time", t.time);
    f.Optional("sprite", t.sprite);
  });
  // {"type": "AmbientMotion", "kind": "sway", "period": 4, "angle": 3}
  r.Add<AmbientMotion>("AmbientMotion", [](AmbientMotion& a, FieldReader& f) {
    std::string kind;
    f("kind", kind);
    // Tests the word and stores the parsed kind in the component in one call; false means the word
    // is none of the five.
    if (!ParseAmbientKind(kind, a.kind)) FieldReader::Fail(f.where() + ".kind", "must be sway, bob, travel, pulse or blink");
    f("period", a.period);
    if (a.period <= 0) FieldReader::Fail(f.where() + ".period", "must be above 0");
    f.Optional("phase", a.phase);
    f.Optional("angle", a.angle);
    f.Optional("move", a.move);
    f.Optional("duty", a.duty);
    // The lower bound is exclusive and the upper inclusive: 1 is accepted and 0 is not, while
    // `low` below accepts both ends.
    if (a.duty <= 0 || a.duty > 1) FieldReader::Fail(f.where() + ".duty", "must be above 0 and at most 1");
    f.Optional("low", a.low);
    if (a.low < 0 || a.low > 1) FieldReader::Fail(f.where() + ".low", "must be from 0 to 1");
    f.Optional("fromHour", a.fromHour);
    f.Optional("toHour", a.toHour);
    // Each hour is checked on its own and the two are not compared, so a span over midnight, such
    // as 22 to 6, loads.
    if (a.fromHour < 0 || a.fromHour > 24) FieldReader::Fail(f.where() + ".fromHour", "must be from 0 to 24");
    if (a.toHour < 0 || a.toHour > 24) FieldReader::Fail(f.where() + ".toHour", "must be from 0 to 24");
  });
  r.Add<TriggerArea>("TriggerArea", [](TriggerArea& t, FieldReader& f) {
    std::string shape;
    f("shape", shape);
    if (shape == "circle") t.shape = AreaShape::Circle;
    else if (shape == "box") t.shape = AreaShape::Box;
    else if (shape == "capsule") t.shape = AreaShape::Capsule;
    else FieldReader::Fail(f.where() + ".shape", "must be circle, box or capsule");
    // Offset, radius and size are optional for every shape; a circle without a radius keeps the
    // class's default.
    f.Optional("offset", t.offset);
    f.Optional("radius", t.radius);
    f.Optional("size", t.size);
    bool enabled = true;
    f.Optional("enabled", enabled);
    t.SetEnabled(enabled);
  });
  r.Add<Camera>("Camera", [](Camera& c, FieldReader& f) {
    f.Optional("orthographic", c.orthographic);
    f.Optional("orthographicSize", c.orthographicSize);
    f.Optional("fieldOfView", c.fieldOfView);
  });
}

}  // namespace cove
