// A session started anew in place (as the driver's fuzzer does a thousand
// times a second) is the new game a fresh session is: the same answers to
// the same lines, nothing of the game before it left.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_session.h"

namespace cove {
namespace {

SessionOptions InMemory() {
  SessionOptions o;
  o.memoryStore = true;
  o.fakeClock = true;
  o.seed = 7;
  o.clockStart = *DateTime::From(2026, 3, 7, 12, 0, 0);
  return o;
}

std::vector<std::string> Play(GameSession& session) {
  Driver driver(session);
  std::vector<std::string> answers;
  for (const char* line : {R"({"cmd":"step","seconds":2})", R"({"cmd":"tap","path":"World/Islands/Island1/Island"})",
                           R"({"cmd":"step","seconds":3})", R"({"cmd":"advance_clock","seconds":700})",
                           R"({"cmd":"app","event":"pause"})", R"({"cmd":"state"})", R"({"cmd":"prefs"})",
                           R"({"cmd":"analytics"})", R"({"cmd":"notifications"})", R"({"cmd":"ads"})",
                           R"({"cmd":"sounds"})", R"({"cmd":"haptics"})", R"({"cmd":"clock"})", R"({"cmd":"log"})"}) {
    answers.push_back(driver.Handle(line).dump());
  }
  return answers;
}

TEST(NewGameReset, AResetSessionAnswersAsAFreshOne) {
  GameSession fresh(InMemory());
  const std::vector<std::string> expected = Play(fresh);
  GameSession reused(InMemory());
  Play(reused);
  reused.ResetToANewGame();
  EXPECT_EQ(Play(reused), expected);
}

// The cheap reset keeps the scene running over an emptied store and the
// clock back at its start, as delete_prefs and advance_clock may leave it;
// the game plays on from there.
TEST(NewGameReset, AStoreAndClockResetLeavesTheSceneRunning) {
  GameSession session(InMemory());
  Play(session);
  session.ResetStoreAndClock();
  EXPECT_EQ(session.clock().Now(), *InMemory().clockStart);
  EXPECT_TRUE(session.prefs().Entries().empty());
  for (int i = 0; i < 120; ++i) session.Step(1.0 / 60.0);
  Driver driver(session);
  EXPECT_EQ(driver.Handle(R"({"cmd":"state"})")["ok"], true);
}

// Never a session that keeps a player's save, nor one on the real clock.
TEST(NewGameReset, OnlyASessionInMemoryOnAFakeClockStartsAnew) {
  SessionOptions o = InMemory();
  o.fakeClock = false;
  GameSession real(o);
  EXPECT_THROW(real.ResetToANewGame(), std::logic_error);
}

}  // namespace
}  // namespace cove
