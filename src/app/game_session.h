// One run of the game as the programs see it: the platform services, the
// scene built from the scene file, and the clock moving with scene time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/haptics.h"
#include "engine/local_ads.h"
#include "engine/platform/file_notifications.h"
#include "engine/platform/json_lines_analytics.h"
#include "engine/local_clock.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/recording_sound.h"
#include "engine/scene.h"
#include "render/sprite_atlas.h"
#include "scene/scene_builder.h"

namespace cove {

struct SessionOptions {
  std::filesystem::path sceneFile;   // empty: the game's own (DefaultSceneFile())
  std::string sceneText;             // the scene file's text, already read (the page fetches it); wins over sceneFile
  std::filesystem::path dataDir;     // empty: the player's data folder
  bool memoryStore = false;          // an in-memory store (nothing saved)
  uint64_t seed = 0;
  bool fakeClock = false;            // the clock moves only with scene time
  std::optional<DateTime> clockStart;  // with fakeClock; default: the real local time
  // Given the store once it is open, returns the one the game uses: lets a
  // test watch every write on its way to the real store.
  std::function<std::unique_ptr<Preferences>(std::unique_ptr<Preferences>)> wrapStore;
  // Hears every fault the game reports, in every scene of the session, on
  // top of the log: lets a test fail on one.
  std::function<void(const std::string&)> onFault;
  // The system asks for less motion (the browser's setting); every scene of
  // the session sees it on its screen.
  bool reducedMotion = false;
};

// The store that outlives the program, where this build keeps it (SQLite in
// the data folder; the browser's storage in the web build). Sets dir to the
// folder beside it for the other records (empty: they stay in memory),
// location to what the store is, and notice to a line for the log.
std::unique_ptr<Preferences> OpenDurableStore(const std::filesystem::path& dataDir, std::filesystem::path* dir,
                                              std::string* location, std::string* notice);

class GameSession {
 public:
  // Opens the store and reads the scene file; throws std::runtime_error (or
  // SceneError) with a clear message when either cannot be used.
  explicit GameSession(SessionOptions options);
  ~GameSession();

  // Builds a fresh scene over the store (the first start, or a restart).
  void Start();
  // Drops the scene at once, as a killed process would; with graceful the
  // app is told it quits first.
  void Restart(bool graceful);
  // A new game as this session's first one was, without reading the scene
  // file again: the in-memory store emptied, the clock and the random
  // numbers back where they started, what the services recorded forgotten.
  // Only for a session whose store is in memory (a fuzzer's new games);
  // throws std::logic_error for one that keeps a save.
  void ResetToANewGame();
  // The same store, clock and random numbers reset, with the scene kept as
  // it runs: what a driver line may do too (delete_prefs, advance_clock),
  // for a fuzzer that cannot pay a scene build per input.
  void ResetStoreAndClock();
  // Steps the scene and returns the scene time it ran (a long frame is
  // capped). A restart the game asked for happens at the end of the step;
  // hold no reference to the scene across it.
  double Step(double dt);
  // The system's reduced-motion setting changed: the scene sees it from its next frame.
  void SetReducedMotion(bool reduce);

  Scene& scene() { return *scene_; }
  Preferences& prefs() { return *prefs_; }
  LocalClock& clock() { return *clock_; }
  FakeClock* fakeClock() { return fake_; }
  RecordingHaptics& haptics() { return haptics_; }
  RecordingSound& sound() { return sound_; }
  LocalAds& ads() { return ads_; }
  JsonLinesAnalytics& analytics() { return *analytics_; }
  FileNotifications& notifications() { return *notifications_; }
  const std::string& storeNotice() const { return notice_; }
  std::string storeLocation() const;
  // The game's pictures, read from the assets on first use (a run that draws
  // nothing never reads them); throws std::runtime_error when they are missing.
  const SpriteAtlas& sprites();
  // Log lines of every scene of this session.
  const std::vector<std::string>& log() const { return log_; }

  // The game's own scene file: in the first of AssetDirs() that holds one
  // (the first of them when none does).
  static std::filesystem::path DefaultSceneFile();
  // Where the game's assets may lie, in the order they are tried: beside the
  // program, then under its install prefix.
  static std::vector<std::filesystem::path> AssetDirs();

 private:
  SessionOptions options_;
  std::unique_ptr<Preferences> prefs_;
  std::string location_;  // the store's file, known before any wrapping
  std::unique_ptr<LocalClock> clock_;
  FakeClock* fake_ = nullptr;
  double clockCarryUs_ = 0;  // the fake clock's share of scene time not yet a whole microsecond
  Random random_;
  RecordingHaptics haptics_;
  RecordingSound sound_;
  LocalAds ads_;
  std::unique_ptr<JsonLinesAnalytics> analytics_;
  std::unique_ptr<FileNotifications> notifications_;
  SceneFile file_;
  std::unique_ptr<Scene> scene_;
  std::optional<SpriteAtlas> sprites_;
  std::string notice_;
  std::vector<std::string> log_;
  bool unknownKeysNamed_ = false;
};

}  // namespace cove
