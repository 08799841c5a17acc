// CoinCatcher: a ship's raid coin. Shown holding the raid's amount when the
// ship comes back; caught by a tap (or by the ship at its next raid or return),
// it pays the amount as experience through the island.
#pragma once

#include <string>
#include <vector>

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Image;
class IslandController;

class CoinCatcher : public Component {
 public:
  COVE_COMPONENT(CoinCatcher)

  // Scene configuration: the coin picture for level tiers 1-24, 25-49, 50 and up.
  std::vector<std::string> sprites;
  // The island that receives the experience. When not set, found when created
  // on the second child of the coin's fifth ancestor.
  Ref<IslandController> islandController;

  void ActivateCoin(const BigDigit& money);
  void CatchCoin();

  // Run-time state.
  const BigDigit& money() const { return money_; }

  void Awake() override;
  void Start() override;
  void Describe(Fields& f) const override;

 private:
  BigDigit money_;
  Ref<Image> image_;
};

}  // namespace cove
