// Pictures of the scene: one that could not be written is a failure with the
// reason, never a success, wherever the write broke.
#include "app/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "app/headless.h"
#include "support/temp_dir.h"

namespace cove {
namespace {

SessionOptions Options() {
  SessionOptions o;
  o.memoryStore = true;
  o.fakeClock = true;
  o.seed = 3;
  o.clockStart = *DateTime::From(2026, 3, 7, 12, 0, 0);
  return o;
}

TEST(Screenshot, AFileThatCannotTakeThePictureIsAFailureNamingIt) {
  testing::TempDir tmp{"cove-shot"};
  GameSession session(Options());
  session.Step(1.0 / 60);
  // Opening works for each of these; the writes or the close are what fail.
  struct Case {
    std::string path, why;
  } cases[] = {
      {"/dev/full", "a device that is always full"},
      {"/proc/self/mem", "a file whose writes fail"},
      {(tmp.path() / "no-such-folder" / "x.png").string(), "a folder that is not there"},
      {tmp.path().string(), "a folder, not a file"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SaveScreenshot(session.scene(), session.sprites(), c.path, &error)) << c.why;
    EXPECT_EQ(error.rfind("cannot write " + c.path, 0), 0u) << c.why << ": " << error;
  }
  const std::string good = (tmp.path() / "shot.png").string();
  std::string error;
  EXPECT_TRUE(SaveScreenshot(session.scene(), session.sprites(), good, &error)) << error;
  EXPECT_GT(std::filesystem::file_size(good), 1000u);
}

TEST(Screenshot, TheHeadlessRunFailsWhenItsPictureCannotBeWritten) {
  GameSession session(Options());
  HeadlessOptions run;
  run.minutes = 0.01;
  run.screenshot = "/dev/full";
  std::ostringstream out;
  EXPECT_FALSE(RunHeadless(session, run, out));
  EXPECT_NE(out.str().find("screenshot failed: cannot write /dev/full"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace cove
