// A time stamp kept in the progress store ("QuitTime", "PauseTime"), read so
// that a stamp nothing can read never stalls what is measured from it.
#pragma once

#include <string>

#include "engine/local_clock.h"

namespace cove {

class Island;
class Scene;

// The stamp under key as a time. One that cannot be read (an edited save, a
// stamp written by an older build past year 9999) is replaced by now, with
// one line in the scene's log, and now is returned: the absence it stood for
// is lost, but the next one counts again.
DateTime ReadStampOrNow(Island& store, Scene& scene, const std::string& key, DateTime now);

}  // namespace cove
