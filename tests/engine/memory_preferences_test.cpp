// The in-memory store against the shared preferences contract.
#include "engine/memory_preferences.h"

#include "engine/preferences_contract.h"
#include "support/watched_preferences.h"

namespace cove::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(Memory, PreferencesContract,
                         ::testing::Values(PreferencesFactory{
                                               "Memory", [] { return std::make_shared<MemoryPreferences>(); }},
                                           // A store with only the typed getters: Find's default answer.
                                           PreferencesFactory{"TypedGettersOnly",
                                                              [] {
                                                                return std::make_shared<WatchedPreferences>(
                                                                    std::make_unique<MemoryPreferences>(),
                                                                    WatchedPreferences::Watcher{});
                                                              }}),
                         FactoryName);

}  // namespace
}  // namespace cove::testing
