// The spawn point's occupied flag, as tools see it.
#include "fleet/bonus_point.h"

namespace cove {

void BonusPoint::Describe(Fields& f) const { f.Add("active", active); }

}  // namespace cove
