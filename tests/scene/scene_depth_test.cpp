// Deep scene files: nesting past the limit stops at parse time with one
// message (a document nested without end would overflow the stack when it is
// copied or built), and the builder's work grows with the file, not with the
// square of its depth.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "scene/component_registry.h"
#include "scene/scene_builder.h"
#include "support/scene_fixture.h"

namespace {

// Bytes asked of operator new while a measurement runs. This binary's
// operator new is replaced for it; everything else allocates as usual.
std::atomic<bool> counting{false};
std::atomic<size_t> counted{0};

}  // namespace

// The replacements pair malloc with free, which GCC takes for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(size_t size) {
  if (counting.load(std::memory_order_relaxed)) counted.fetch_add(size, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace cove {
namespace {

// depth objects, each the only child of the one before, each named with
// nameLength letters and carrying a component with a few fields.
std::string Chain(int depth, size_t nameLength = 1) {
  const std::string name(nameLength, 'n');
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({"name": ")" + name +
            R"(", "rect": {"size": [10, 10], "pos": [1, 1]},
               "components": [{"type": "Image", "color": "#ffffff", "raycastTarget": false}],
               "children": [)";
    close += "]}";
  }
  return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
}

// Lists inside lists, depth of them in all.
std::string Lists(int depth) {
  return R"({"objects": [], "comment": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

std::string ErrorOf(const std::string& text) {
  try {
    ParseSceneFile(text, "deep.json");
  } catch (const SceneError& e) {
    return e.what();
  }
  return "";
}

TEST(DeepSceneFile, NestingPastTheLimitIsOneMessageAtParseTime) {
  const std::string tooDeep = "deep.json: nested more than 256 levels deep; a scene needs far fewer";
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"lists at the limit", Lists(kMaxSceneDepth), ""},
      {"lists one past it", Lists(kMaxSceneDepth + 1), tooDeep},
      // The root, its objects list, two levels per object and the leaf.
      {"objects at the limit", Chain((kMaxSceneDepth - 3) / 2), ""},
      {"objects one past it", Chain((kMaxSceneDepth - 3) / 2 + 1), tooDeep},
      {"100,000 lists", Lists(100000), tooDeep},
      {"100,000 objects", Chain(100000), tooDeep},
      {"unclosed, 100,000 deep", std::string(100000, '['), tooDeep},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.what;
}

class DeepScene : public testing::SceneFixture {
 protected:
  // Bytes allocated while building the file into a fresh scene.
  size_t BuildBytes(const std::string& text) {
    const SceneFile file = ParseSceneFile(text, "deep.json");
    NewScene();
    counted = 0;
    counting = true;
    BuildScene(*scene, file);
    counting = false;
    return counted;
  }
};

// Each object costs the same whatever its depth: doubling the depth doubles
// the work, where paths spelt out anew at every level made it four times.
TEST_F(DeepScene, BuildingGrowsInStepWithTheDepth) {
  BuildBytes(Chain(2));  // the component table is made once, on first use
  const size_t kNameLength = 300;
  const size_t b20 = BuildBytes(Chain(20, kNameLength));
  const size_t b40 = BuildBytes(Chain(40, kNameLength));
  const size_t b80 = BuildBytes(Chain(80, kNameLength));
  ASSERT_GT(b40, b20);
  const double growth = static_cast<double>(b80 - b40) / static_cast<double>(b40 - b20);
  EXPECT_LT(growth, 2.6) << "20 more levels: " << (b40 - b20) << " bytes; 40 more: " << (b80 - b40);
  EXPECT_TRUE(scene->Find(std::string(kNameLength, 'n')) != nullptr);
}

}  // namespace
}  // namespace cove
