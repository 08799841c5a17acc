// Scene file fields of the camera, the island stack and world panel, the
// announcement windows of the queue and the wheel's panel, unlock and upgrade.
#include <memory>

#include "engine/camera.h"
#include "progression/window_new_island.h"
#include "rewards/roulette_rotation.h"
#include "rewards/upgrade_wheel_window.h"
#include "rewards/wheel_button.h"
#include "rewards/wheel_unlock.h"
#include "rewards/window_unlock_wheel.h"
#include "rewards/window_upgrade_wheel.h"
#include "scene/bindings/bindings.h"
#include "world/camera_constant_width.h"
#include "world/camera_scroll.h"
#include "world/game_level_fade_manager.h"
#include "world/scroll_manager.h"
#include "world/vertical_global_pos.h"
#include "world/world_button.h"

namespace cove {

void BindWorld(ComponentRegistry& r) {
  r.Add<Camera>("Camera", [](Camera& c, FieldReader& f) {
    f.Optional("orthographic", c.orthographic);
    f.Optional("orthographicSize", c.orthographicSize);
    f.Optional("fieldOfView", c.fieldOfView);
  });
  r.Add<CameraConstantWidth>("CameraConstantWidth", [](CameraConstantWidth& c, FieldReader& f) {
    f.Optional("DefaultResolution", c.DefaultResolution);
    f.Optional("WidthOrHeight", c.WidthOrHeight);
  });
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
  r.Add<VerticalGlobalPos>("VerticalGlobalPos", [](VerticalGlobalPos&, FieldReader&) {});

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
    f("bonuses", g.bonuses);
    f("screenUI", g.screenUI);
    f("wheel", g.wheel);
    f("progress", g.progress);
    f("text", g.text);
    f.Optional("comingSoon", g.comingSoon);
  });
  r.AddAction<GameLevelFadeManager>("GameLevelFadeManager", "Unlock", [](GameLevelFadeManager& g) { g.Unlock(); });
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
  });
  r.AddAction<WorldButton>("WorldButton", "Switch", [](WorldButton& w) { w.Switch(); });
  r.AddNumberAction<WorldButton>("WorldButton", "SelectIsland",
                                 [](WorldButton& w, double id) { w.SelectIsland(static_cast<int32_t>(id)); });

  r.Add<WindowNewIsland>("WindowNewIsland", [](WindowNewIsland& w, FieldReader& f) {
    f.Optional("back", w.back);
    f.Optional("rays", w.rays);
    f("islandName", w.islandName);
    f("islandImage", w.islandImage);
    f("islandNames", w.islandNames);
    f("islandSprites", w.islandSprites);
    f("levels", w.levels);
    f("sm", w.sm);
    if (w.islandNames.size() < w.levels.size() || w.islandSprites.size() < w.levels.size()) {
      FieldReader::Fail(f.where() + ".levels", "needs a name and a picture for every level");
    }
  });
  r.AddAction<WindowNewIsland>("WindowNewIsland", "Close", [](WindowNewIsland& w) { w.Close(); });

  r.Add<WheelButton>("WheelButton", [](WheelButton&, FieldReader&) {});
  r.AddAction<WheelButton>("WheelButton", "WheelSwitch", [](WheelButton& w) { w.WheelSwitch(); });
  r.Add<WheelUnlock>("WheelUnlock", [](WheelUnlock& w, FieldReader& f) {
    f("minLevel", w.minLevel);
    f.Optional("viewport", w.viewport);
  });
  r.AddAction<WheelUnlock>("WheelUnlock", "UnlockWheel", [](WheelUnlock& w) { w.UnlockWheel(); });
  r.Add<WindowUnlockWheel>("WindowUnlockWheel", [](WindowUnlockWheel& w, FieldReader& f) {
    f.Optional("back", w.back);
    f.Optional("rays", w.rays);
    f.Optional("minLevel", w.minLevel);
  });
  r.AddAction<WindowUnlockWheel>("WindowUnlockWheel", "Close", [](WindowUnlockWheel& w) { w.Close(); });
  r.Add<WindowUpgradeWheel>("WindowUpgradeWheel", [](WindowUpgradeWheel& w, FieldReader& f) {
    f.Optional("back", w.back);
    f.Optional("rays", w.rays);
    f("text", w.text);
    f("btn", w.btn);
    f("wheels", w.wheels);
    f("sm", w.sm);
  });
  r.AddAction<WindowUpgradeWheel>("WindowUpgradeWheel", "Close", [](WindowUpgradeWheel& w) { w.Close(); });
  r.Add<UpgradeWheelWindow>("UpgradeWheelWindow", [](UpgradeWheelWindow& w, FieldReader& f) {
    f("child", w.child);
    f("fade", w.fade);
    f("text", w.text);
    f("btn", w.btn);
  });
  r.AddAction<UpgradeWheelWindow>("UpgradeWheelWindow", "Close", [](UpgradeWheelWindow& w) { w.Close(); });
}

}  // namespace cove
