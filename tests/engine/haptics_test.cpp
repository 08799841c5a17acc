// The recording haptics: what was played while haptics were on.
#include "engine/haptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cove {
namespace {

TEST(RecordingHapticsTest, RecordsOnlyWhileEnabled) {
  RecordingHaptics h;
  h.Play("Light");
  h.SetEnabled(false);
  h.Play("Heavy");
  EXPECT_EQ(h.played(), (std::vector<std::string>{"Light"}));
}

}  // namespace
}  // namespace cove
