// The experience table the game was tuned with.
#include "core/experience_table.h"

#include <utility>

namespace cove {

namespace {

// Holds the built-in experience thresholds as mantissa and power-of-ten pairs and turns them, on
// the first call, into the shared list that new ExperienceTable objects start from. Position is
// the level, so inserting a row shifts the threshold of every level after it.
constexpr std::pair<float, int> kLevelTable[] = {
    {1.2f, 2},     {1.2f, 2},     {3.67f, 2},    {8.37f, 2},    {1.32f, 3},     {2.037f, 3},
    {3.031f, 3},   {6.184f, 3},   {8.454f, 3},   {1.1344f, 4},  {1.5273f, 4},   {2.021f, 4},
    {3.7496f, 4},  {4.7293f, 4},  {5.9689f, 4},  {7.4567f, 4},  {9.3195f, 4},   {1.1644f, 5},
    {1.81723f, 5}, {2.19476f, 5}, {2.42315f, 5}, {2.90676f, 5}, {3.852f, 5},    {4.6f, 5},
    {5.2f, 5},     {5.4f, 5},     {2.58f, 6},    {6.156f, 6},   {1.1556f, 7},   {1.93f, 7},
    {3.042f, 7},   {4.58f, 7},    {6.95f, 7},    {1.029f, 8},   {1.4735f, 8},   {2.072f, 8},
    {2.8f, 8},     {3.94f, 8},    {5.4f, 8},     {6.98f, 8},    {9.01f, 8},     {1.157f, 9},
    {1.3455f, 9},  {1.633f, 9},   {1.8184f, 9},  {2.155f, 9},   {2.58f, 9},     {3.3f, 9},
    {3.9f, 9},     {4.5f, 9},     {1.5f, 9},     {8.23f, 9},    {2.0f, 10},     {3.795f, 10},
    {6.365f, 10},  {1.0f, 11},    {1.5f, 11},    {2.38f, 11},   {3.4f, 11},     {4.8f, 11},
    {6.63f, 11},   {9.32f, 11},   {1.3f, 12},    {1.765f, 12},  {2.32f, 12},    {3.02f, 12},
    {3.89f, 12},   {4.48f, 12},   {5.385f, 12},  {5.915f, 12},  {7.04f, 12},    {9.0f, 12},
    {1.3f, 13},    {2.1f, 13},    {3.5f, 13},    {2.5f, 14},    {1.5f, 15},    {3.0f, 15},
    {5.0f, 15},    {7.0f, 15},
};

}  // namespace

// The reference stays valid until the program exits. ExperienceTable's constructor copies the
// list, so a later Set changes that object alone.
const std::vector<BigDigit>& ExperienceTable::Default() {
  // Built once and never changed: a constant, shared by every scene.
  static const std::vector<BigDigit> table = [] {
    std::vector<BigDigit> out;
    // Widening keeps the single-precision rounding: 1.2f becomes about 1.20000005, not 1.2, so
    // double literals in the table would shift the thresholds slightly.
    for (auto [m, e] : kLevelTable) out.emplace_back(static_cast<double>(m), e);
    return out;
  }();
  return table;
}

}  // namespace cove
