// Session set-up shared by the window, the headless run and the driver.
#include "app/game_session.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "app/unknown_save_keys.h"
#include "core/game_sounds.h"
#include "engine/memory_preferences.h"

// The installed game's data folder as seen from its program's folder
// ("../share/corsair-cove" under the usual prefix layout).
#ifndef COVE_DATA_FROM_BIN
#define COVE_DATA_FROM_BIN "../share/corsair-cove"
#endif

namespace cove {

namespace {

// The folder of the running program; empty when the system does not say.
std::filesystem::path ProgramDir() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

RecordingSound GameSoundService() {
  std::vector<EffectInfo> effects;
  for (const NamedSound& e : GameSounds::Effects()) {
    effects.push_back({e.name, DurationOf(e.sound), e.sound.voices});
  }
  return RecordingSound(std::move(effects), {GameSounds::kSeaMusic});
}

}  // namespace

std::vector<std::filesystem::path> GameSession::AssetDirs() {
  // Beside the program first (the build tree, or a folder unpacked as it is),
  // then under the prefix it was installed to; never the source folder, so the
  // game runs from wherever it was put.
  const std::filesystem::path dir = ProgramDir();
  if (dir.empty()) return {std::filesystem::path("assets")};
  return {dir / "assets", (dir / COVE_DATA_FROM_BIN / "assets").lexically_normal()};
}

std::filesystem::path GameSession::DefaultSceneFile() {
  const std::vector<std::filesystem::path> dirs = AssetDirs();
  for (const auto& d : dirs) {
    std::error_code error;
    if (std::filesystem::is_regular_file(d / "scene.json", error)) return d / "scene.json";
  }
  return dirs.front() / "scene.json";
}

const SpriteAtlas& GameSession::sprites() {
  if (!sprites_) sprites_ = SpriteAtlas::LoadFrom(AssetDirs());
  return *sprites_;
}

GameSession::GameSession(SessionOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      sound_(GameSoundService()),
      // Ads take a moment to load, and a full-screen ad a few seconds to
      // watch, as on a phone.
      ads_(LocalAdsOptions{.loadSeconds = 1.0, .videoSeconds = 5.0, .interstitialSeconds = 3.0}) {
  namespace fs = std::filesystem;
  // With an in-memory store the other records stay in memory too.
  fs::path dir;
  if (options_.memoryStore) {
    prefs_ = std::make_unique<MemoryPreferences>();
  } else {
    prefs_ = OpenDurableStore(options_.dataDir, &dir, &location_, &notice_);
    if (!notice_.empty()) std::cerr << notice_ << '\n';
  }
  if (options_.wrapStore) prefs_ = options_.wrapStore(std::move(prefs_));
  if (options_.fakeClock) {
    SystemClock real;
    auto fake = std::make_unique<FakeClock>(options_.clockStart.value_or(real.Now()));
    fake_ = fake.get();
    clock_ = std::move(fake);
  } else {
    clock_ = std::make_unique<SystemClock>();
  }
  analytics_ = std::make_unique<JsonLinesAnalytics>(dir.empty() ? fs::path() : dir / JsonLinesAnalytics::kFileName,
                                                    clock_.get());
  std::string notice;
  notifications_ = std::make_unique<FileNotifications>(
      dir.empty() ? fs::path() : dir / FileNotifications::kFileName, *clock_, &notice);
  if (!notice.empty()) std::cerr << notice << '\n';
  std::filesystem::path sceneFile = options_.sceneFile;
  if (!options_.sceneText.empty()) {
    file_ = ParseSceneFile(options_.sceneText, sceneFile.empty() ? "scene.json" : sceneFile.string());
    Start();
    return;
  }
  if (sceneFile.empty()) {
    sceneFile = DefaultSceneFile();
    std::error_code error;
    if (!fs::is_regular_file(sceneFile, error)) {
      std::string looked;
      for (const auto& d : AssetDirs()) looked += (looked.empty() ? "" : ", ") + (d / "scene.json").string();
      throw std::runtime_error("the game's scene file is missing; looked for " + looked);
    }
  }
  file_ = LoadSceneFile(sceneFile);
  // A scene that cannot be built stops the program here, before the first frame.
  Start();
}

GameSession::~GameSession() { scene_.reset(); }

std::string GameSession::storeLocation() const {
  if (options_.memoryStore) return "memory";
  return location_;
}

void GameSession::Start() {
  scene_.reset();
  sound_.ForgetVoices();
  scene_ = std::make_unique<Scene>(Services{prefs_.get(), clock_.get(), &random_, &haptics_, &ads_,
                                            analytics_.get(), notifications_.get(), &sound_});
  scene_->SetLogSink([this](const std::string& line) {
    std::cerr << line << '\n';
    log_.push_back(line);
  });
  scene_->SetFaultHandler(options_.onFault);
  scene_->screen().reducedMotion = options_.reducedMotion;
  BuildScene(*scene_, file_);
  // Named once a session, as the save is opened; a restart reads the same save.
  if (!unknownKeysNamed_) {
    unknownKeysNamed_ = true;
    if (const std::string line = UnknownSaveKeysLine(UnknownSaveKeys(*scene_)); !line.empty()) scene_->Log(line);
  }
}

void GameSession::ResetStoreAndClock() {
  if (!options_.memoryStore || !fake_) throw std::logic_error("only a session in memory on a fake clock starts anew");
  prefs_->DeleteAll();
  SystemClock real;
  fake_->Set(options_.clockStart.value_or(real.Now()));
  clockCarryUs_ = 0;
  random_.Seed(options_.seed);
}

void GameSession::ResetToANewGame() {
  ResetStoreAndClock();
  scene_.reset();
  prefs_->DeleteAll();
  haptics_ = RecordingHaptics();
  sound_ = RecordingSound(GameSoundService());
  ads_.Reset();
  analytics_ = std::make_unique<JsonLinesAnalytics>(std::filesystem::path(), clock_.get());
  notifications_ = std::make_unique<FileNotifications>(std::filesystem::path(), *clock_, nullptr);
  log_.clear();
  Start();
}

void GameSession::SetReducedMotion(bool reduce) {
  options_.reducedMotion = reduce;
  if (scene_) scene_->screen().reducedMotion = reduce;
}

void GameSession::Restart(bool graceful) {
  if (graceful && scene_) scene_->NotifyQuit();
  Start();
}

double GameSession::Step(double dt) {
  // The clock and the ads move by the time the scene took, which a long
  // frame's cap makes shorter than asked.
  const double before = scene_->time();
  scene_->Step(dt);
  const double stepped = scene_->time() - before;
  ads_.Update(stepped);
  if (fake_) {
    // Whole microseconds, the remainder carried: frames of a third of a
    // second add up to the second they make.
    clockCarryUs_ += stepped * 1e6;
    const long long us = std::llround(clockCarryUs_);
    clockCarryUs_ -= static_cast<double>(us);
    fake_->Advance(TimeSpan(std::chrono::microseconds(us)));
  }
  if (scene_->restartRequested()) {
    // The old scene goes first, as a killed app would: nothing of it runs
    // or writes once the store has been changed for the new one.
    std::function<void(Preferences&)> onStore = scene_->TakeRestart();
    scene_.reset();
    if (onStore) onStore(*prefs_);
    Start();
  }
  return stepped;
}

}  // namespace cove
