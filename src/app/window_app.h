// The window game: a resizable portrait window showing the design canvas.
#pragma once

#include <string>

namespace cove {

class GameSession;

struct WindowOptions {
  bool showFps = false;  // print the window's own frame time
};

// Runs until the window closes. Returns false (with the reason) when no
// window can be opened, e.g. without a display.
bool RunWindow(GameSession& session, const WindowOptions& options, std::string* why);

}  // namespace cove
