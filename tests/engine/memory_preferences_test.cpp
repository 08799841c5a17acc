// The in-memory store against the shared preferences contract.
#include "engine/memory_preferences.h"

#include "engine/preferences_contract.h"

namespace cove::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(Memory, PreferencesContract,
                         ::testing::Values(PreferencesFactory{
                             "Memory", [] { return std::make_shared<MemoryPreferences>(); }}),
                         FactoryName);

}  // namespace
}  // namespace cove::testing
