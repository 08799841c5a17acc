// The behaviour every preferences store shares, as a value-parameterised suite:
// each store's test file instantiates PreferencesContract with its own factory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/preferences.h"

namespace cove::testing {

struct PreferencesFactory {
  std::string name;
  // The store may own extra state (a temp folder) that goes with it.
  std::function<std::shared_ptr<Preferences>()> make;
};

class PreferencesContract : public ::testing::TestWithParam<PreferencesFactory> {
 protected:
  void SetUp() override { store_ = GetParam().make(); }
  Preferences& prefs() { return *store_; }

 private:
  std::shared_ptr<Preferences> store_;
};

inline std::string FactoryName(const ::testing::TestParamInfo<PreferencesFactory>& info) {
  return info.param.name;
}

}  // namespace cove::testing
