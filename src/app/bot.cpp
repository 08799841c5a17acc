// The headless bot's choices.
#include "app/bot.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "app/driver.h"
#include "core/island.h"
#include "engine/canvas.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "fleet/ship_click.h"
#include "model/global_upgrade_record.h"
#include "model/ship_detail.h"
#include "progression/screen_level.h"
#include "rewards/daile_activate.h"
#include "rewards/daily_window_controller.h"
#include "rewards/lifebuoy_manager.h"
#include "rewards/roulette_rotation.h"
#include "rewards/wheel_button.h"
#include "services/new_voyage.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"
#include "upgrades/piers_upgrade.h"
#include "upgrades/upgrade_menu_manager.h"
#include "upgrades/window_controller.h"
#include "upgrades/windows_manager.h"
#include "world/camera_scroll.h"

namespace cove {

std::optional<PlayerProfile> ProfileNamed(const std::string& name) {
  PlayerProfile p;
  p.name = name;
  if (name == "active") return p;  // 4 taps a second, 20 minutes of every hour
  if (name == "casual") {
    p.tapsPerSecond = 1;
    p.sessionMinutes = 10;
    p.awayMinutes = 1440.0 / 4 - 10;  // four sessions a day
    return p;
  }
  if (name == "idle") {
    p.tapsPerSecond = 0;
    p.shipTaps = false;
    p.sessionMinutes = 5;
    p.awayMinutes = 1440.0 / 2 - 5;  // two visits a day
    return p;
  }
  return std::nullopt;
}

const char* ProfileNames() { return "active|casual|idle"; }

namespace {

// The lucky wheel opens at this level.
constexpr int32_t kWheelLevel = 2;
// Seconds between two visits to the wheel while it has lifebuoys.
constexpr double kWheelEvery = 5;

// What one round looks at: what of the index is alive and active now.
struct Seen {
  std::vector<GameObject*> collect;
  std::vector<ScreenLevel*> levels;
  std::vector<IslandController*> islands;
  std::vector<PierManager*> piers;
  std::vector<GlobalUpgradeButton*> globals;
};

template <class T>
void Add(GameObject& o, std::vector<Ref<T>>& to) {
  if (auto* c = o.GetComponent<T>()) to.emplace_back(c);
}

template <class T>
void Live(const std::vector<Ref<T>>& from, std::vector<T*>& to) {
  for (const Ref<T>& r : from) {
    if (T* c = r.get(); c && c->isActiveAndEnabled()) to.push_back(c);
  }
}

Seen Look(const Bot::Index& index) {
  Seen s;
  for (const Ref<GameObject>& r : index.collect) {
    if (GameObject* o = r.get(); o && o->activeInHierarchy()) s.collect.push_back(o);
  }
  Live(index.levels, s.levels);
  Live(index.islands, s.islands);
  Live(index.piers, s.piers);
  Live(index.globals, s.globals);
  return s;
}

// While saving for a ship, only purchases this much smaller than its price
// are made: they barely delay it and keep the income growing meanwhile.
constexpr double kSavingShare = 20;

// What a pier's next purchase is, for the report.
Purchase PierPurchase(const PierManager& p) {
  Purchase bought;
  bought.island = p.islandNumber;
  bought.what = p.DisplayName();
  bought.marks = p.black;
  bought.price = p.black ? BigDigit(1) : p.GetUpgradeCost();
  if (const int k = p.NextDetail(); p.shipExist() && k != kNoDetail) {
    const auto i = static_cast<size_t>(k);
    bought.kind = Purchase::Kind::Detail;
    bought.what += " " + p.details[i].name;
    bought.step = p.Levels()[i] + 1;
  }
  return bought;
}

Purchase GlobalPurchase(const GlobalUpgradeButton& g) {
  Purchase bought;
  bought.kind = Purchase::Kind::Upgrade;
  bought.island = g.islandNumber;
  bought.what = g.descriptionName.empty() ? g.modifierName : g.descriptionName;
  bought.step = g.Record().level() + 1;
  bought.price = g.price();
  return bought;
}

// The piers and upgrades that can sell now on the island in view.
struct Offers {
  std::vector<PierManager*> piers;
  std::vector<GlobalUpgradeButton*> globals;
  bool exhausted = true;  // nothing on the island can ever be bought again
};

Offers OnOffer(const Seen& seen, const IslandController* view, int32_t level) {
  // Only the island in view can be reached: its SHIPS button and upgrades
  // are on its page, and the view does not go back to earlier islands.
  int32_t viewNumber = -1;
  Offers offers;
  for (auto* p : seen.piers) {
    if (view && p->islandController.get() != view) continue;
    viewNumber = p->islandNumber;
    if (!p->maxLvl()) offers.exhausted = false;
    if (PierIsOpen(*p, level) && !p->maxLvl()) offers.piers.push_back(p);
  }
  for (auto* g : seen.globals) {
    if (!g->max() && (!view || g->islandNumber == viewNumber)) {
      offers.globals.push_back(g);
      offers.exhausted = false;
    }
  }
  return offers;
}

bool CanPay(const PierManager& p, const BigDigit& money) {
  return p.black ? p.GetBlackMark() >= 1 : money >= p.GetUpgradeCost();
}

bool AnyAffordable(const Offers& offers, const BigDigit& money) {
  for (const auto* p : offers.piers) {
    if (CanPay(*p, money)) return true;
  }
  return std::any_of(offers.globals.begin(), offers.globals.end(),
                     [&](const GlobalUpgradeButton* g) { return money >= g->price(); });
}

using Want = Bot::Want;

// What to buy among everything on offer on the island in view, on whichever
// page of the ship window it is: the bot swipes there.
Want Choose(const Island& island, const Offers& offers) {
  Want want;
  const BigDigit& money = island.Money();
  // The black ship is paid in marks, not money: take it whenever there is one.
  for (auto* p : offers.piers) {
    if (p->black && p->GetBlackMark() >= 1) {
      want.pier = p;
      return want;
    }
  }
  // The next ship is the big step: save for the cheapest one not bought yet.
  PierManager* goal = nullptr;
  for (auto* p : offers.piers) {
    if (!p->black && !p->shipExist() && (!goal || p->GetUpgradeCost() < goal->GetUpgradeCost())) goal = p;
  }
  if (goal && money >= goal->GetUpgradeCost()) {
    want.pier = goal;
    return want;
  }
  const BigDigit limit = goal ? goal->GetUpgradeCost() / kSavingShare : money;
  const BigDigit budget = std::min(money, limit);
  // Otherwise an upgrade within the budget: of the ships, the newest one's
  // (the later ships earn the most, their details the most too), or the
  // cheapest global upgrade when it costs less (a ship's on ties).
  PierManager* pier = nullptr;
  for (auto* p : offers.piers) {
    if (!p->black && p->shipExist() && p->GetUpgradeCost() <= budget) pier = p;
  }
  GlobalUpgradeButton* global = nullptr;
  for (auto* g : offers.globals) {
    if (g->price() <= budget && (!global || g->price() < global->price())) global = g;
  }
  if (global && (!pier || global->price() < pier->GetUpgradeCost())) {
    want.global = global;
  } else {
    want.pier = pier;
  }
  return want;
}

// The page of the ship window a finger can reach now: its buy button is on
// the screen and not covered. `at` is its place in the strip.
template <class Check>
WindowController* PageInView(const UpgradeMenuManager& window, Check& check, size_t* at = nullptr) {
  const WindowsManager* wm = window.wm();
  if (!wm) return nullptr;
  for (size_t i = 0; i < wm->mcs.size(); ++i) {
    WindowController* page = wm->mcs[i].get();
    if (page && page->upgradeBtn && page->pier() && check(page->upgradeBtn->gameObject()).ok()) {
      if (at) *at = i;
      return page;
    }
  }
  return nullptr;
}

// The place in the strip of the page showing a pier; none when no page does.
std::optional<size_t> PageOf(const UpgradeMenuManager& window, const PierManager* pier) {
  const WindowsManager* wm = window.wm();
  if (!wm || !pier) return std::nullopt;
  for (size_t i = 0; i < wm->mcs.size(); ++i) {
    if (const WindowController* page = wm->mcs[i].get(); page && page->pier() == pier) return i;
  }
  return std::nullopt;
}

// How far a finger swipes the pages: most of a page's width, so that the
// strip settles on the next page by where it was let go, not by a fling.
constexpr float kSwipeReach = 450;
// And drags the view: half the screen's height at a time.
constexpr float kViewDragReach = 1200;

int32_t ShipLevelOf(const PierManager& p) { return p.shipExist() ? p.ShipLevel() : 0; }

bool ShipWindowOpen(const Bot::Index& index) {
  const UpgradeMenuManager* w = index.shipWindow.get();
  return w && w->windows && w->windows->activeInHierarchy();
}

}  // namespace

IslandController* OpenIslandInView(const std::vector<IslandController*>& islands, int32_t level) {
  IslandController* newest = nullptr;
  for (IslandController* c : islands) {
    if (level < c->minLevel) continue;
    const GameObject& o = c->gameObject();
    const Vec2 at = Canvas::ViewOf(o).Apply(o.transform().WorldRect().center());
    if (Screen::Shows(at)) return c;
    if (!newest || c->minLevel > newest->minLevel) newest = c;
  }
  return newest;
}

bool PierIsOpen(const PierManager& pier, int32_t level) {
  if (level < pier.minLvl) return false;
  return !pier.islandController || level >= pier.islandController->minLevel;
}

const Bot::Index& Bot::IndexOf(Scene& scene) {
  if (indexed_ == &scene && anchor_) return index_;
  index_ = {};
  scene.ForEachObject([&](GameObject& o) {
    const std::string& n = o.name();
    if (n == "Collect" || n == "Ok") index_.collect.emplace_back(&o);
    // The quests' claim; the daily window's is pressed with that window.
    if (n == "Claim" && !o.parent()->GetComponent<DailyWindowController>()) index_.collect.emplace_back(&o);
    Add(o, index_.levels);
    Add(o, index_.islands);
    Add(o, index_.piers);
    Add(o, index_.globals);
    Add(o, index_.shipButtons);
    if (auto* v = o.GetComponent<CameraScroll>()) index_.view = v;
    if (auto* v = o.GetComponent<NewVoyage>()) {
      index_.voyage = v;
      if (v->confirm) {
        if (GameObject* panel = v->confirm->FindChild("Panel")) index_.sail = panel->FindChild("Sail");
      }
    }
    if (auto* w = o.GetComponent<UpgradeMenuManager>()) {
      index_.shipWindow = w;
      if (w->windows) index_.shipWindowClose = w->windows->FindChild("Close");
    }
    if (auto* d = o.GetComponent<DailyWindowController>()) {
      index_.daily = d;
      if (GameObject* window = o.parent()) index_.dailyClose = window->FindChild("Close");
    }
    if (o.GetComponent<DaileActivate>()) {
      for (const auto& child : o.children()) {
        if (child->GetComponent<Button>()) index_.dailyButton = child.get();
      }
    }
    if (auto* panel = o.GetComponent<WheelButton>()) {
      Wheel w;
      w.panel = panel;
      w.disk = o.GetComponentInChildren<RouletteRotation>(true);
      w.spin = o.FindChild("Spin");
      w.close = o.FindChild("Close");
      // The opener is the page's WHEEL button, beside the panel.
      if (GameObject* page = o.parent()) {
        if (GameObject* control = page->FindChild("WheelControl")) w.opener = control->FindChild("WheelButton");
      }
      index_.wheels.push_back(w);
    }
  });
  indexed_ = &scene;
  anchor_ = scene.roots().empty() ? nullptr : scene.roots().front().get();
  return index_;
}

const PressCheck& Bot::Check(Scene& scene, GameObject& o) {
  // A round only looks and queues presses, so the scene a check saw holds
  // until the round ends: the answer for an object is asked once a round.
  for (const auto& [object, check] : checks_) {
    if (object == &o) return check;
  }
  return checks_.emplace_back(&o, CheckPress(scene, o)).second;
}

bool Bot::Press(Scene& scene, GameObject& o) {
  bool pressed = false;
  if (finger) {
    pressed = finger(scene, o);
  } else if (const PressCheck& c = Check(scene, o); c.ok()) {
    // What PressIfAPlayerCould does, on the check already made.
    scene.PointerDown(c.at);
    scene.PointerUp(c.at);
    pressed = true;
  }
  (pressed ? presses_ : refused_) += 1;
  return pressed;
}

std::optional<Vec2> Bot::DragStartOn(Scene& scene, const GameObject& target, const std::vector<Vec2>& points) {
  for (const Vec2& p : points) {
    // What takes the press there must be the target itself: a button on it
    // would take the press, a window over it the whole screen.
    if (const PressCheck c = CheckDragStart(scene, p); c.ok() && c.hit == &target) return p;
  }
  return std::nullopt;
}

bool Bot::Drag(Scene& scene, Vec2 from, Vec2 to, bool swipe) {
  const bool may = dragFinger ? dragFinger(scene, from) : CheckDragStart(scene, from).ok();
  if (!may) {
    ++dragsRefused_;
    return false;
  }
  // Pressed now; moved half way and all the way over the next two rounds,
  // held still there a round (the pages then keep little speed to fling
  // with, and the view none to coast on), and let go.
  scene.PointerDown(from);
  gesture_ = Gesture{{from + (to - from) * 0.5f, to, to}, 0};
  ++drags_;
  if (swipe) ++swipes_;
  return true;
}

void Bot::Continue(Scene& scene) {
  Gesture& g = *gesture_;
  if (g.done < g.moves.size()) {
    scene.PointerMove(g.moves[g.done++]);
    return;
  }
  scene.PointerUp(g.moves.back());
  gesture_.reset();
}

void Bot::InShipWindow(Scene& scene, const Index& index, const Want& want) {
  Island& island = Island::Instance(scene);
  auto check = [&](GameObject& o) -> const PressCheck& { return Check(scene, o); };
  size_t at = 0;
  WindowController* page = PageInView(*index.shipWindow, check, &at);
  PierManager* shown = page ? page->pier() : nullptr;
  auto close = [&] {
    if (GameObject* c = index.shipWindowClose.get(); c && check(*c).ok()) Press(scene, *c);
  };
  if (!want.pier) {
    close();
    return;
  }
  // The strip still settling: no page is in reach yet.
  if (!page) return;
  if (want.pier == shown) {
    if (CanPay(*shown, island.Money())) {
      Pending p{PierPurchase(*shown), shown, nullptr, ShipLevelOf(*shown)};
      if (Press(scene, page->upgradeBtn->gameObject())) pending_ = p;
    } else {
      close();
    }
    return;
  }
  // Another page: one swipe a page toward it, finger from right to left to
  // go on, from left to right to go back.
  const std::optional<size_t> to = PageOf(*index.shipWindow, want.pier);
  GameObject* strip = index.shipWindow->windows.get();
  if (!to || !strip) {
    close();
    return;
  }
  const float dir = *to > at ? 1.0f : -1.0f;
  const Vec2 centre = Canvas::ScreenRect(page->gameObject()).center();
  std::vector<Vec2> starts;
  for (const float dy : {0.0f, 200.0f, -200.0f, 400.0f, -400.0f, 600.0f, -600.0f}) {
    starts.push_back({centre.x + dir * kSwipeReach, centre.y + dy});
  }
  const std::optional<Vec2> from = DragStartOn(scene, *strip, starts);
  if (!from || !Drag(scene, *from, {from->x - dir * 2 * kSwipeReach, from->y}, true)) close();
}

bool Bot::TowardVoyage(Scene& scene, const Index& index) {
  NewVoyage* voyage = index.voyage.get();
  if (!sailOn || !voyage || !voyage->offer || !voyage->offer->activeInHierarchy()) return false;
  auto canPress = [&](GameObject* o) { return o && Check(scene, *o).ok(); };
  // The question asked: sail.
  if (voyage->confirm && voyage->confirm->activeInHierarchy()) {
    if (canPress(index.sail.get()) && Press(scene, *index.sail)) ++voyages_;
    return true;
  }
  GameObject* offer = voyage->offer.get();
  if (canPress(offer)) {
    Press(scene, *offer);
    return true;
  }
  // The offer is on the page past the last island: drag the view toward it,
  // the finger down to look further up, on the open sea.
  GameObject* sea = index.view ? &index.view->gameObject() : nullptr;
  if (!sea) return false;
  const bool above = Canvas::ScreenRect(*offer).center().y > 0;
  const float dir = above ? -1.0f : 1.0f;
  std::vector<Vec2> starts;
  for (const float x : {-450.0f, 450.0f, 0.0f, -250.0f, 250.0f}) {
    for (const float y : {600.0f, 450.0f, 300.0f}) starts.push_back({x, -dir * y});
  }
  const std::optional<Vec2> from = DragStartOn(scene, *sea, starts);
  if (!from) return false;
  Drag(scene, *from, {from->x, from->y + dir * kViewDragReach}, false);
  return true;
}

void Bot::Act(Scene& scene) {
  Island& island = Island::Instance(scene);
  if (indexed_ != &scene || !anchor_) {
    // Another scene (a restart, a new voyage): nothing pressed there yet.
    gesture_.reset();
    pending_.reset();
  }
  const Index& index = IndexOf(scene);
  const Seen seen = Look(index);
  const int32_t level = island.Level();
  IslandController* view = OpenIslandInView(seen.islands, level);
  const Offers offers = OnOffer(seen, view, level);
  affordable_ = AnyAffordable(offers, island.Money());
  exhausted_ = offers.exhausted;
  tapCredit_ = std::min(1.0, tapCredit_ + profile_.tapsPerSecond * kRoundSeconds);
  sinceShipTap_ += kRoundSeconds;
  sinceWheel_ += kRoundSeconds;
  checks_.clear();
  auto check = [&](GameObject& o) -> const PressCheck& { return Check(scene, o); };
  auto canPress = [&](GameObject* o) { return o && check(*o).ok(); };
  if (pending_) {
    const Pending p = *std::exchange(pending_, std::nullopt);
    const bool paid = p.pier ? ShipLevelOf(*p.pier) != p.before
                             : p.global && p.global->Record().level() != p.before;
    if (paid && onPurchase) onPurchase(p.what);
  }
  // A finger on the screen finishes its drag first.
  if (gesture_) {
    Continue(scene);
    return;
  }
  auto press = [&](GameObject* o) { return o && Press(scene, *o); };

  // A window asking to collect something comes first, as it covers the rest.
  for (GameObject* o : seen.collect) {
    if (canPress(o)) {
      press(o);
      return;
    }
  }
  // The daily reward: opened from its button, claimed, closed.
  if (DailyWindowController* daily = index.daily.get(); daily && daily->gameObject().activeInHierarchy()) {
    GameObject* claim = daily->button.get();
    if (!daily->cellsClaimed() && canPress(claim)) {
      press(claim);
    } else {
      press(index.dailyClose.get());
    }
    return;
  }
  const bool voyageOffered = sailOn && index.voyage && index.voyage->offer && index.voyage->offer->activeInHierarchy();
  // The ship window: buy what the bot wants on its page, swiping there,
  // then close it; on the way to a new voyage, only close it.
  if (ShipWindowOpen(index)) {
    InShipWindow(scene, index, voyageOffered ? Want{} : Choose(island, offers));
    return;
  }
  // The wheel the bot opened: spin while there are lifebuoys, then close it.
  for (const Wheel& w : index.wheels) {
    WheelButton* panel = w.panel.get();
    if (!panel || !panel->wheelOpened()) continue;
    RouletteRotation* disk = w.disk.get();
    if (disk && disk->IsRolling()) return;  // watching it turn
    if (spinning_ && disk && disk->lm && disk->lm->GetLifebuoy() >= 1 && canPress(w.spin.get())) {
      press(w.spin.get());
      return;
    }
    spinning_ = false;
    if (canPress(w.close.get())) {
      press(w.close.get());
      return;
    }
  }
  for (auto* s : seen.levels) {
    if (s->button && canPress(s->button.get())) {
      press(s->button.get());
      return;
    }
  }
  // Past the last island, a new voyage when the bot is to take one.
  if (voyageOffered && TowardVoyage(scene, index)) return;
  // Once a visit, a look at the daily reward.
  if (!dailyLooked_ && index.daily && canPress(index.dailyButton.get())) {
    dailyLooked_ = true;
    press(index.dailyButton.get());
    return;
  }
  // A purchase on the island in view.
  PiersUpgrade* shipButton = nullptr;
  for (const Ref<PiersUpgrade>& r : index.shipButtons) {
    if (PiersUpgrade* b = r.get(); b && !b->piers.empty() && b->piers.front() &&
                                   b->piers.front()->islandController.get() == view) {
      shipButton = b;
    }
  }
  const Want want = Choose(island, offers);
  if (want.global && canPress(&want.global->gameObject())) {
    Pending p{GlobalPurchase(*want.global), nullptr, want.global, want.global->Record().level()};
    if (press(&want.global->gameObject())) pending_ = p;
    return;
  }
  if (want.pier && shipButton && CanPay(*want.pier, island.Money()) && canPress(&shipButton->gameObject())) {
    press(&shipButton->gameObject());
    return;
  }
  // Now and then the wheel of the island in view, while it has lifebuoys:
  // the black ships are paid in the marks it wins.
  if (sinceWheel_ >= kWheelEvery && level >= kWheelLevel && view) {
    sinceWheel_ = 0;
    const GameObject* page = view->gameObject().parent();
    for (const Wheel& w : index.wheels) {
      RouletteRotation* disk = w.disk.get();
      if (!disk || !page || !disk->gameObject().IsChildOf(*page)) continue;
      if (disk->lm && disk->lm->gameObject().activeInHierarchy() && disk->lm->GetLifebuoy() >= 1 &&
          canPress(w.opener.get())) {
        spinning_ = true;
        press(w.opener.get());
        return;
      }
    }
  }
  // A ship it can see, sent off by a tap.
  if (profile_.shipTaps && sinceShipTap_ >= profile_.shipTapSeconds) {
    for (auto* p : seen.piers) {
      Ship* ship = p->ship();
      GameObject* o = p->shipObject();
      if (!ship || !o || !ship->isActiveAndEnabled() || ship->InRaid() || !ship->IsRotate()) continue;
      ShipClick* click = o->GetComponentInChildren<ShipClick>();
      if (click && canPress(&click->gameObject())) {
        sinceShipTap_ = 0;
        press(&click->gameObject());
        return;
      }
    }
  }
  // The island in view, at the profile's pace.
  if (view && tapCredit_ >= 1 && canPress(&view->gameObject())) {
    tapCredit_ -= 1;
    press(&view->gameObject());
  }
}

}  // namespace cove
