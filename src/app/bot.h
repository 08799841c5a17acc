// A player for the headless run and the balance report. It plays only as a
// finger can: every press goes through the driver's check (on the screen, not
// covered, not under a window's shade) and nothing is called behind the
// screen's back. It collects what windows offer and closes them with their
// buttons, levels up, claims the daily reward, spins the wheel of the island
// in view, taps that island and the ships it can see at its profile's pace,
// and buys on the island in view: saving for the next ship, otherwise the
// cheapest upgrade on offer, on any page of the ship window, which it swipes
// to as a finger does. Asked to, it drags the view up to the new voyage's
// offer past the last island and sails. It finds everything by component,
// never by object path.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/driver.h"
#include "core/big_digit.h"
#include "engine/ref.h"

namespace cove {

class CameraScroll;
class DailyWindowController;
class GameObject;
class NewVoyage;
class GlobalUpgradeButton;
class IslandController;
class PierManager;
class PiersUpgrade;
class RouletteRotation;
class Scene;
class ScreenLevel;
class UpgradeMenuManager;
class WheelButton;

// One purchase the bot made.
struct Purchase {
  enum class Kind { Ship, Detail, Upgrade };
  Kind kind = Kind::Ship;
  int32_t island = 1;
  std::string what;    // the ship ("Sloop"), its detail ("Sloop Hull") or the upgrade ("Earnings")
  int32_t step = 1;    // the ship 1; a detail's or an upgrade's level reached
  BigDigit price;      // what it cost: money, or black marks when `marks`
  bool marks = false;

  // "Sloop", "Sloop Hull 3", "Earnings 2".
  std::string Name() const { return kind == Kind::Ship ? what : what + " " + std::to_string(step); }
};

// How a kind of player plays: how fast the finger taps and how the days are
// cut into sessions. The bot reads the pace; the report the sessions.
struct PlayerProfile {
  std::string name = "active";
  double tapsPerSecond = 4;    // on the island in view; 0 taps it never
  bool shipTaps = true;        // sends ships off by tapping them
  double shipTapSeconds = 2;   // between two ship taps
  double sessionMinutes = 20;  // one session of play ...
  double awayMinutes = 40;     // ... then this long away (0: no breaks)

  double sessionsPerDay() const { return 1440 / (sessionMinutes + awayMinutes); }
};

// "active", "casual" or "idle"; nothing for another name.
std::optional<PlayerProfile> ProfileNamed(const std::string& name);
// The names, for messages: "active|casual|idle".
const char* ProfileNames();

class Bot {
 public:
  // A press a finger could not make is never made. Seconds between rounds:
  // at most one press a round, four a second.
  static constexpr double kRoundSeconds = 0.25;

  explicit Bot(PlayerProfile profile = {}) : profile_(std::move(profile)) {}

  // One round; call it every kRoundSeconds of game time.
  void Act(Scene& scene);

  // Whether the bot starts a new voyage once one is offered: it drags the
  // view up to the offer, presses it and confirms.
  bool sailOn = false;

  // Told of every purchase as it is made.
  std::function<void(const Purchase&)> onPurchase;
  // The finger: presses the object if a player could, true when it did. By
  // default the driver's check and a press; a test may put the driver's own
  // "tap" here.
  std::function<bool(Scene&, GameObject&)> finger;
  // The finger beginning a drag at a point (a swipe of the ship window's
  // pages, a drag of the view): true when it may. By default the driver's
  // drag check; the bot has already made sure the drag goes where it means.
  std::function<bool(Scene&, Vec2)> dragFinger;

  // Whether, at the last round's look, anything on offer on the island in
  // view could be paid: the end of a wait for the player.
  bool affordable() const { return affordable_; }
  // Whether nothing on the island in view can ever be bought again.
  bool islandExhausted() const { return exhausted_; }
  // Presses made, and presses the finger refused (the bot asked for a press
  // it should not have).
  long long presses() const { return presses_; }
  long long refused() const { return refused_; }
  // Drags begun (of them, swipes of the ship window's pages), and drags the
  // finger refused.
  long long drags() const { return drags_; }
  long long swipes() const { return swipes_; }
  long long dragsRefused() const { return dragsRefused_; }
  // New voyages the bot confirmed.
  int voyagesStarted() const { return voyages_; }

  const PlayerProfile& profile() const { return profile_; }

  // What the bot wants to buy next on the island in view: a pier's purchase
  // (in the ship window, on that pier's page) or a global upgrade (on the
  // island's page); neither while it saves.
  struct Want {
    PierManager* pier = nullptr;
    GlobalUpgradeButton* global = nullptr;
  };

  // What the bot may look at, found once per scene: the windows' buttons,
  // the level screens, islands, piers, upgrades and wheels are all built with
  // the scene, and ships are reached through their piers. Each round then
  // looks only at these instead of walking the whole tree.
  struct Wheel {
    Ref<RouletteRotation> disk;
    Ref<WheelButton> panel;
    Ref<GameObject> opener, spin, close;
  };
  struct Index {
    std::vector<Ref<GameObject>> collect;
    std::vector<Ref<ScreenLevel>> levels;
    std::vector<Ref<IslandController>> islands;
    std::vector<Ref<PierManager>> piers;
    std::vector<Ref<PiersUpgrade>> shipButtons;
    std::vector<Ref<GlobalUpgradeButton>> globals;
    std::vector<Wheel> wheels;
    Ref<UpgradeMenuManager> shipWindow;
    Ref<GameObject> shipWindowClose;
    Ref<CameraScroll> view;  // what a drag of the sea moves
    Ref<NewVoyage> voyage;
    Ref<GameObject> sail;    // the question's button that starts it
    Ref<DailyWindowController> daily;
    Ref<GameObject> dailyButton, dailyClose;
  };

 private:
  const Index& IndexOf(Scene& scene);
  bool Press(Scene& scene, GameObject& o);
  const PressCheck& Check(Scene& scene, GameObject& o);
  // The first of the points where a drag would be taken by `target` itself
  // (not by a button or a window over it); none when there is no such point.
  std::optional<Vec2> DragStartOn(Scene& scene, const GameObject& target, const std::vector<Vec2>& points);
  // Presses at `from` and, over the next rounds, moves to `to`, holds still
  // there and lets go; true when the finger began it.
  bool Drag(Scene& scene, Vec2 from, Vec2 to, bool swipe);
  // One round of a drag under way.
  void Continue(Scene& scene);
  // A round of the ship window: buys on the page in view, swipes to the page
  // of what the bot wants, or closes it.
  void InShipWindow(Scene& scene, const Index& index, const Want& want);
  // A round on the way to a new voyage; false when there is none to take.
  bool TowardVoyage(Scene& scene, const Index& index);

  PlayerProfile profile_;
  double tapCredit_ = 0;
  double sinceShipTap_ = 0;
  double sinceWheel_ = 0;
  // A buy button pressed last round: presses reach the scene at its next
  // step, so whether it paid is seen a round later.
  struct Pending {
    Purchase what;
    Ref<PierManager> pier;
    Ref<GlobalUpgradeButton> global;
    int32_t before = 0;
  };
  std::optional<Pending> pending_;
  bool spinning_ = false;
  bool dailyLooked_ = false;  // this visit; a new visit is a new bot  // the bot opened the wheel to spin it
  bool affordable_ = false;
  bool exhausted_ = false;
  long long presses_ = 0, refused_ = 0;
  long long drags_ = 0, swipes_ = 0, dragsRefused_ = 0;
  int voyages_ = 0;
  // A drag under way: the finger is down, and these are its next places; it
  // lifts at the last one.
  struct Gesture {
    std::vector<Vec2> moves;
    size_t done = 0;
  };
  std::optional<Gesture> gesture_;
  std::vector<std::pair<GameObject*, PressCheck>> checks_;  // this round's
  const Scene* indexed_ = nullptr;
  Ref<GameObject> anchor_;  // null once the indexed scene is gone
  Index index_;
};

// The open island whose centre is on the screen; while none is (the view
// gliding between pages), the newest open one, where the view is going.
IslandController* OpenIslandInView(const std::vector<IslandController*>& islands, int32_t level);

// The pier can sell at this level: its own level is reached and so is its island's.
bool PierIsOpen(const PierManager& pier, int32_t level);

}  // namespace cove
