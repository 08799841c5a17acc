// The headless run: the game played for a number of game minutes by a simple
// bot, as fast as the machine allows, with a progression table and a picture
// of the last frame.
#pragma once

#include <iosfwd>
#include <string>

namespace cove {

class GameSession;

struct HeadlessOptions {
  double minutes = 10;
  std::string screenshot;  // empty: none
  bool bot = true;
};

// Returns false when the screenshot could not be written, or when the store
// could not save the progress by the end of the run.
bool RunHeadless(GameSession& session, const HeadlessOptions& options, std::ostream& out);

}  // namespace cove
