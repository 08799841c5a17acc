// LifebuoyReceiver: what a ship's wheel bonus tells the island's lifebuoy
// counter. The counter implements it; the ship and the pier that hands the
// counter over keep it as a plain component reference, so that the fleet
// needs nothing else of the counter.
#pragma once

namespace cove {

class LifebuoyReceiver {
 public:
  virtual ~LifebuoyReceiver() = default;
  // One more lifebuoy, whatever the capacity.
  virtual void AddLifebuoy() = 0;
};

}  // namespace cove
