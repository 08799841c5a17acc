// What the window shows while the progress cannot be saved: a band across the
// top of the screen, above everything the game draws, that goes as soon as a
// write reaches the disk again.
#pragma once

#include <string>

#include "render/draw_list.h"

namespace cove {

class GameSession;

inline constexpr const char* kSaveWarningTitle = "Your progress is not being saved";

// Adds the band to the end of list (so it lies on top) when failure is not
// empty; failure is the store's own line (Preferences::SaveFailure).
void AddSaveWarning(DrawList& list, const std::string& failure);

// What the window draws of the session's current frame: the scene, and over
// it the band while the store cannot save.
DrawList WindowDrawList(GameSession& session);

}  // namespace cove
