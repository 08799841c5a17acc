// Scene file fields of the island stack, the world panel, the camera, the
// page strip and the island pictures.
#include "scene/bindings/bindings.h"
#include "world/camera_constant_width.h"
#include "world/camera_scroll.h"
#include "world/chart_marker.h"
#include "world/game_level_fade_manager.h"
#include "world/island_sprite_controller.h"
#include "world/level_sprite_controller.h"
#include "world/particle_destroyer.h"
#include "world/plane_level.h"
#include "world/scroll_manager.h"
#include "world/snap_scrolling.h"
#include "world/text_on_click_behavior.h"
#include "world/vertical_global_pos.h"
#include "world/world_button.h"

namespace cove {

// Registers the binders and button actions of the world, camera and scrolling components. A binder
// runs while the object tree is still being built: plain values are stored at once, but references
// only have their paths noted and are filled in after the tree is complete. Binders can therefore
// check numbers and list lengths, but not the objects referred to. Since each pending reference
// writes to the address it was read into, a list of references must not be resized after reading.
void BindWorld(ComponentRegistry& r) {
  r.Add<ScrollManager>("ScrollManager", [](ScrollManager& s, FieldReader& f) {
    f("level", s.level);
    f("game", s.game);
    f.Optional("speed", s.speed);
    f.Optional("unit", s.unit);
    f.Optional("cameraScroll", s.cameraScroll);
  });
  r.AddAction<ScrollManager>("ScrollManager", "Center", [](ScrollManager& s) { s.Center(); });
  r.Add<GameLevelFadeManager>("GameLevelFadeManager", [](GameLevelFadeManager& g, FieldReader& f) {
    f("level", g.level);
    // An overlay over an island's picture elsewhere (the world list, the map)
    // has no island controls to hide, and may have no caption.
    f.Optional("bonuses", g.bonuses);
    f.Optional("screenUI", g.screenUI);
    f.Optional("wheel", g.wheel);
    f.Optional("progress", g.progress);
    f.Optional("text", g.text);
    f.Optional("comingSoon", g.comingSoon);
  });
  r.AddAction<GameLevelFadeManager>("GameLevelFadeManager", "Unlock", [](GameLevelFadeManager& g) { g.Unlock(); });
  r.Add<ChartMarker>("ChartMarker", [](ChartMarker& m, FieldReader& f) {
    f("entries", m.entries);
    f("levels", m.levels);
    // Entries and levels pair up by position, so the lists must be equally long: 3 entries with 2
    // levels fail, two empty lists pass. The lengths are already final here, even if the items are
    // references still to be resolved.
    if (m.levels.size() != m.entries.size()) FieldReader::Fail(f.where() + ".levels", "needs one level per entry");
    f.Optional("offset", m.offset);
  });
  r.Add<WorldButton>("WorldButton", [](WorldButton& w, FieldReader& f) {
    f.Optional("unlockLevel", w.unlockLevel);
    f("btn", w.btn);
    f("opened", w.opened);
    f("closed", w.closed);
    f("group", w.group);
    f.Optional("switchDuration", w.switchDuration);
    f.Optional("scrollDuration", w.scrollDuration);
    f.Optional("spacingVector", w.spacingVector);
    f("islandButtons", w.islandButtons);
    f("selected", w.selected);
    f("unselected", w.unselected);
    f("content", w.content);
    f.Optional("stack", w.stack);
  });
  r.AddAction<WorldButton>("WorldButton", "Switch", [](WorldButton& w) { w.Switch(); });
  // A call's number arrives as a double, and the cast drops any fraction: 2.9 selects 2. CallArg's
  // number starts at 0, so a call made with no value set selects 0.
  r.AddNumberAction<WorldButton>("WorldButton", "SelectIsland",
                                 [](WorldButton& w, double id) { w.SelectIsland(static_cast<int32_t>(id)); });
  r.Add<CameraScroll>("CameraScroll", [](CameraScroll& c, FieldReader& f) {
    f.Optional("speed", c.speed);
    f.Optional("maxYPosIslands", c.maxYPosIslands);
    f.Optional("maxYPosMap", c.maxYPosMap);
    f.Optional("inertia", c.inertia);
    f("cameraTransform", c.cameraTransform);
    f("mask", c.mask);
    f.Optional("islandsPos", c.islandsPos);
    f.Optional("mapPos", c.mapPos);
  });
  r.AddAction<CameraScroll>("CameraScroll", "IslandsMapSwap", [](CameraScroll& c) { c.IslandsMapSwap(); });
  r.Add<CameraConstantWidth>("CameraConstantWidth", [](CameraConstantWidth& c, FieldReader& f) {
    // Keys are compared with their case, so these two are written with a capital in the scene
    // file; "defaultResolution" would be refused as an unknown field.
    f.Optional("DefaultResolution", c.DefaultResolution);
    f.Optional("WidthOrHeight", c.WidthOrHeight);
  });
  r.Add<VerticalGlobalPos>("VerticalGlobalPos", [](VerticalGlobalPos&, FieldReader&) {});
  r.Add<SnapScrolling>("SnapScrolling", [](SnapScrolling& s, FieldReader& f) {
    f("snapSpeed", s.snapSpeed);
    f("scrollRect", s.scrollRect);
    f("pans", s.pans);
  });
  // Actions added this way get only the component and no argument, so the bool of Scrolling is
  // split into two names, one for each value.
  r.AddAction<SnapScrolling>("SnapScrolling", "ScrollingOn", [](SnapScrolling& s) { s.Scrolling(true); });
  r.AddAction<SnapScrolling>("SnapScrolling", "ScrollingOff", [](SnapScrolling& s) { s.Scrolling(false); });
  r.AddAction<SnapScrolling>("SnapScrolling", "Unset", [](SnapScrolling& s) { s.Unset(); });
  r.Add<IslandSpriteController>("IslandSpriteController", [](IslandSpriteController& c, FieldReader& f) {
    f("sprites", c.sprites);
    f.Optional("changeSpriteEffectPref", c.changeSpriteEffectPref);
    f.Optional("changeSpriteTextPref", c.changeSpriteTextPref);
    f.Optional("effectScale", c.effectScale);
    f.Optional("sizeIncrease", c.sizeIncrease);
    f.Optional("islandNumber", c.islandNumber);
    // Both bounds must be given, even when islandNumber is left at its default.
    f("minLevel", c.minLevel);
    f("maxLevel", c.maxLevel);
    f.Optional("stepLife", c.stepLife);
  });
  r.Add<LevelSpriteController>("LevelSpriteController", [](LevelSpriteController& c, FieldReader& f) {
    f("levels", c.levels);
    f("sprites", c.sprites);
    // Levels and sprites are matched by position, so three levels with two sprites fail. The error
    // names sprites, whichever of the two lists has the wrong length.
    if (c.levels.size() != c.sprites.size()) {
      FieldReader::Fail(f.where() + ".sprites", "needs one picture per entry of levels");
    }
  });
  r.Add<PlaneLevel>("PlaneLevel", [](PlaneLevel& p, FieldReader& f) { f("level", p.level); });
  r.Add<TextOnClickBehavior>("TextOnClickBehavior", [](TextOnClickBehavior&, FieldReader&) {});
  r.Add<ParticleDestroyer>("ParticleDestroyer", [](ParticleDestroyer&, FieldReader&) {});
}

}  // namespace cove
