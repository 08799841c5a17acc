// The local ads service.
#include "engine/local_ads.h"

#include <algorithm>
#include <utility>

namespace cove {

// Named (not anonymous) so the service's Core, declared in the header, may hold it.
namespace local_ads_detail {

// Simulates an ad network in memory. Each handle given to the game owns one slot, while the
// service's Core keeps weak pointers to the slots and the shared history. Handles change a slot's
// state and write records, but time passes only in Update, which finishes loads, ends full-screen
// ads and then pays rewards. An interstitial or rewarded ad must therefore be created, loaded and
// given enough Update time before Show, or the Show is refused.
enum class Status { Created, Loading, Loaded, Failed, Shown };

const char* StatusName(Status s) {
  switch (s) {
    case Status::Created: return "created";
    case Status::Loading: return "loading";
    case Status::Loaded: return "loaded";
    case Status::Failed: return "failed";
    case Status::Shown: return "shown";
  }
  // Reached only by a value outside the enumerators, since each named status returns above.
  return "";
}

// The state of one ad, owned by its handle. The ad string doubles as the kind: Update compares it
// with "interstitial" to choose how a showing ends.
struct AdSlot {
  std::string ad;
  std::string unitId;
  Status status = Status::Created;
  double remaining = 0;
  bool visible = false;
  // A rewarded video on screen; the ad itself can load again meanwhile.
  bool playing = false;
  double playRemaining = 0;
  RewardedOutcome outcome = RewardedOutcome::WatchedToEnd;
  std::function<void()> onReward;
};

}  // namespace local_ads_detail

using local_ads_detail::AdSlot;
using local_ads_detail::Status;
using local_ads_detail::StatusName;

// Held by the service and by each handle, so a handle that outlives the service or a Reset can
// still write its records here.
struct LocalAds::Core {
  Options options;
  bool initialized = false;
  std::string appId;
  bool loadsFail = false;
  RewardedOutcome outcome = RewardedOutcome::WatchedToEnd;
  std::vector<AdRecord> history;
  // Slots live as long as their handles; the service only watches them.
  std::vector<std::weak_ptr<AdSlot>> slots;

  void Record(const AdSlot& s, std::string what) { history.push_back({s.ad, s.unitId, std::move(what)}); }

  std::shared_ptr<AdSlot> NewSlot(std::string ad, std::string unitId) {
    auto s = std::make_shared<AdSlot>();
    s->ad = std::move(ad);
    s->unitId = std::move(unitId);
    // Expired slots are pruned only here, so the other walks must expect pointers that no longer
    // lock. This also reshapes the vector, so no ad may be created while Update is walking it.
    std::erase_if(slots, [](const auto& w) { return w.expired(); });
    slots.push_back(s);
    Record(*s, "created");
    return s;
  }

  void Load(AdSlot& s) {
    Record(s, "load requested");
    // A loaded ad has nothing left to fetch; one already loading keeps its timer.
    if (s.status == Status::Loaded || s.status == Status::Loading) return;
    // Failed and shown ads reach this too, so a load can be retried and a used ad filled again.
    // Even with loadSeconds 0 the ad is ready only after the next Update.
    s.status = Status::Loading;
    s.remaining = options.loadSeconds;
  }
};

namespace {

class LocalInterstitial final : public InterstitialAd {
 public:
  LocalInterstitial(std::shared_ptr<LocalAds::Core> core, std::shared_ptr<AdSlot> slot)
      : core_(std::move(core)), slot_(std::move(slot)) {}
  ~LocalInterstitial() override { core_->Record(*slot_, "dropped"); }
  void LoadAd(const AdRequest&) override { core_->Load(*slot_); }
  bool IsLoaded() const override { return slot_->status == Status::Loaded; }
  void Show() override {
    if (slot_->status != Status::Loaded) {
      core_->Record(*slot_, "show refused");
      return;
    }
    // Leaving Loaded uses the ad up: a second Show is refused until another load completes.
    slot_->status = Status::Shown;
    // With interstitialSeconds 0 the ad never counts as playing, so no "closed" record follows.
    slot_->playing = core_->options.interstitialSeconds > 0;
    slot_->playRemaining = core_->options.interstitialSeconds;
    core_->Record(*slot_, "shown");
  }

 private:
  std::shared_ptr<LocalAds::Core> core_;
  std::shared_ptr<AdSlot> slot_;
};

class LocalRewarded final : public RewardedAd {
 public:
  LocalRewarded(std::shared_ptr<LocalAds::Core> core, std::shared_ptr<AdSlot> slot)
      : core_(std::move(core)), slot_(std::move(slot)) {}
  // Dropping the handle during a video frees the slot and the callback with it, so that video pays
  // nothing.
  ~LocalRewarded() override { core_->Record(*slot_, "dropped"); }
  void LoadAd(const AdRequest&) override { core_->Load(*slot_); }
  bool IsLoaded() const override { return slot_->status == Status::Loaded; }
  void Show(std::function<void()> onUserEarnedReward) override {
    // One video at a time covers the screen, as on a device.
    if (slot_->status != Status::Loaded || slot_->playing) {
      core_->Record(*slot_, "show refused");
      return;
    }
    slot_->status = Status::Shown;
    // Set even when videoSeconds is 0, because the outcome is settled in Update and not here.
    slot_->playing = true;
    slot_->playRemaining = core_->options.videoSeconds;
    // Copied at the start, so a later SetRewardedOutcome does not change a video already running.
    slot_->outcome = core_->outcome;
    slot_->onReward = std::move(onUserEarnedReward);
    core_->Record(*slot_, "shown");
  }

 private:
  std::shared_ptr<LocalAds::Core> core_;
  std::shared_ptr<AdSlot> slot_;
};

class LocalBanner final : public BannerView {
 public:
  LocalBanner(std::shared_ptr<LocalAds::Core> core, std::shared_ptr<AdSlot> slot)
      : core_(std::move(core)), slot_(std::move(slot)) {}
  ~LocalBanner() override { core_->Record(*slot_, "dropped"); }
  void LoadAd(const AdRequest&) override { core_->Load(*slot_); }
  void Show() override {
    // Needs no loaded ad: the wish to be visible is kept, and ads() reports the banner as visible
    // once its load completes.
    slot_->visible = true;
    core_->Record(*slot_, "shown");
  }
  void Hide() override {
    slot_->visible = false;
    core_->Record(*slot_, "hidden");
  }

 private:
  std::shared_ptr<LocalAds::Core> core_;
  std::shared_ptr<AdSlot> slot_;
};

}  // namespace

LocalAds::LocalAds(Options options) : core_(std::make_shared<Core>()) { core_->options = options; }

LocalAds::~LocalAds() = default;

void LocalAds::Reset() {
  // Only the options survive. The chosen outcome and the load-fail switch return to their
  // defaults, and ads made earlier stop advancing because Update walks the new Core's slots.
  const Options options = core_->options;
  core_ = std::make_shared<Core>();
  core_->options = options;
}

void LocalAds::Initialize(const std::string& appId) {
  core_->initialized = true;
  core_->appId = appId;
  core_->history.push_back({"app", appId, "initialised"});
}

std::unique_ptr<InterstitialAd> LocalAds::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<LocalInterstitial>(core_, core_->NewSlot("interstitial", unitId));
}

std::unique_ptr<RewardedAd> LocalAds::CreateRewarded(const std::string& unitId) {
  return std::make_unique<LocalRewarded>(core_, core_->NewSlot("rewarded", unitId));
}

// Size and position leave no trace in the slot or the history.
std::unique_ptr<BannerView> LocalAds::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
  return std::make_unique<LocalBanner>(core_, core_->NewSlot("banner", unitId));
}

void LocalAds::Update(double dt) {
  // Reward callbacks run after the walk: they may create or drop ads.
  std::vector<std::function<void()>> rewards;
  for (const auto& w : core_->slots) {
    auto s = w.lock();
    if (!s) continue;
    if (s->playing) {
      s->playRemaining -= dt;
      // The tolerance absorbs rounding: ten steps of 0.1 taken from 1.0 leave about 1.4e-16, which
      // has to count as finished.
      if (s->playRemaining <= 1e-9 && s->ad == "interstitial") {
        s->playing = false;
        core_->Record(*s, "closed");
      } else if (s->playRemaining <= 1e-9) {
        s->playing = false;
        if (s->outcome == RewardedOutcome::WatchedToEnd) {
          core_->Record(*s, "watched to the end");
          if (s->onReward) rewards.push_back(std::move(s->onReward));
        } else {
          core_->Record(*s, "closed early");
        }
        // Clears the callback on both outcomes. A moved-from function has an unspecified state,
        // and after an early close this releases whatever the callback captured.
        s->onReward = nullptr;
      }
    }
    if (s->status == Status::Loading) {
      s->remaining -= dt;
      // Any time left over once the load is due is discarded, not carried into a later load.
      if (s->remaining > 1e-9) continue;
      // Without a unit identifier (or without fill) a real network never fills.
      if (core_->loadsFail || s->unitId.empty()) {
        s->status = Status::Failed;
        core_->Record(*s, "load failed");
      } else {
        s->status = Status::Loaded;
        core_->Record(*s, "loaded");
      }
    }
  }
  // By now the walk is over and the callbacks sit in a local list, so one of them may also call
  // Reset.
  for (auto& r : rewards) r();
}

bool LocalAds::FullScreenAdShowing() const {
  for (const auto& w : core_->slots) {
    if (auto s = w.lock(); s && s->playing) return true;
  }
  return false;
}

void LocalAds::SetRewardedOutcome(RewardedOutcome outcome) { core_->outcome = outcome; }
RewardedOutcome LocalAds::rewardedOutcome() const { return core_->outcome; }
void LocalAds::SetLoadsFail(bool fail) { core_->loadsFail = fail; }
bool LocalAds::initialized() const { return core_->initialized; }
const std::string& LocalAds::appId() const { return core_->appId; }
// The reference points into the current Core, so take it again after a Reset.
const std::vector<AdRecord>& LocalAds::history() const { return core_->history; }

std::vector<LiveAd> LocalAds::ads() const {
  std::vector<LiveAd> out;
  for (const auto& w : core_->slots) {
    if (auto s = w.lock()) {
      // A running video hides the load status: an ad reloading behind its own video is listed as
      // "playing", not "loading".
      out.push_back({s->ad, s->unitId, s->playing ? "playing" : StatusName(s->status),
                     s->visible && s->status == Status::Loaded});
    }
  }
  return out;
}

}  // namespace cove
