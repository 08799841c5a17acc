// Every key a save holds after a minute of play, set in turn to values no
// game writes (the wrong type, empty, NaN, infinities, -1, the type's
// limits, a megabyte of text, a garbage stamp), then half a minute of play
// and a picture of the screen: the game must neither crash nor hang, and
// every text must stay inside its box. The sanitizer build runs it too, so
// frames are as coarse as the frame cap lets them be, a run edits several
// keys at once (of different entities, each its own value), and the keys are
// split into shards that run side by side.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/screenshot.h"
#include "engine/canvas.h"
#include "engine/preferences.h"
#include "engine/screen.h"
#include "engine/ui.h"
#include "render/text_metrics.h"
#include "support/driver_fixture.h"
#include "support/temp_dir.h"

namespace cove {
namespace {

constexpr int kShards = 8;
constexpr size_t kKeysPerRun = 8;
constexpr double kPlaySeconds = 30;
constexpr double kFps = 3;  // frames are capped at a third of a second

// The values a key is set to, by the type it holds.
std::vector<PrefValue> AbsurdValues(const PrefValue& held) {
  const std::string megabyte(1 << 20, '9');
  const std::vector<PrefValue> any{std::string(), megabyte, std::string("13/45/99999 99:99:99"),
                                   std::string("\xff\xfe not text")};
  std::vector<PrefValue> out;
  if (std::holds_alternative<std::string>(held)) {
    out = {int32_t{7}, 1.5f};
  } else if (std::holds_alternative<int32_t>(held)) {
    out = {int32_t{-1}, INT32_MIN, INT32_MAX, INT32_MAX - 1, 2.5f};
  } else {
    const float inf = std::numeric_limits<float>::infinity();
    out = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -1.0f, FLT_MAX, -FLT_MAX, FLT_TRUE_MIN,
           int32_t{INT32_MAX}};
  }
  out.insert(out.end(), any.begin(), any.end());
  return out;
}

std::string Described(const PrefValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return "int " + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
  const std::string& s = std::get<std::string>(v);
  return "string of " + std::to_string(s.size()) + " bytes \"" + s.substr(0, 24) + "\"";
}

void Put(Preferences& prefs, const std::string& key, const PrefValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) {
    prefs.SetInt(key, *i);
  } else if (const auto* f = std::get_if<float>(&v)) {
    prefs.SetFloat(key, *f);
  } else {
    prefs.SetString(key, std::get<std::string>(v));
  }
}

class EditedSaveSweep : public testing::DriverFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The texts on the screen that run past their boxes, by path, as the
  // renderer would set them.
  std::map<std::string, std::string> Overflowing() {
    std::map<std::string, std::string> out;
    Scene& scene = session->scene();
    auto walk = [&](auto& self, const GameObject& o) -> void {
      if (!o.activeInHierarchy()) return;
      if (const Text* t = o.GetComponent<Text>(); t && t->isActiveAndEnabled() && !t->text.empty() &&
                                                  t->color.a >= 0.5f) {
        const Affine m = Canvas::ViewOf(o) * o.transform().LocalToWorld();
        const Rect rect = o.transform().rect();
        const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        const float boxW = rect.width * sx, boxH = rect.height * sy;
        if (Screen::Shows(m.Apply(rect.center())) && boxW > 0) {
          std::string text = t->text;
          while (!text.empty() && text.back() == '\n') text.pop_back();
          const float size = t->fontSize * sy;
          const TextMetrics::Extent one = metrics.Measure(text, size, t->bold);
          const float line = metrics.LineHeight(size, t->bold);
          bool over = false;
          if (one.width > boxW * 1.02f) {
            over = boxH < 1.9f * line || metrics.Measure(text, size, t->bold, boxW).height > boxH * 1.15f;
          } else {
            over = one.height > boxH * 1.15f + line * 0.35f;
          }
          if (over) out[o.Path()] = text.substr(0, 40);
        }
      }
      for (const auto& c : o.children()) self(self, *c);
    };
    for (const auto& root : scene.roots()) walk(walk, *root);
    return out;
  }

  void Play() {
    for (double left = kPlaySeconds; left > 1e-9;) left -= session->Step(std::min(1.0 / kFps, left));
  }

  void Restore(const std::vector<PrefEntry>& saved) {
    Preferences& prefs = session->prefs();
    prefs.DeleteAll();
    prefs.Transaction([&] {
      for (const PrefEntry& e : saved) Put(prefs, e.key, e.value);
    });
  }

  TextMetrics metrics;
};

TEST_P(EditedSaveSweep, NoValueInTheSaveCrashesTheGameOrPushesATextOutOfItsBox) {
  // A minute of play from a fresh game: the keys a young save holds.
  SaveGameAt(1);
  Ok({{"cmd", "restart"}});
  for (int i = 0; i < 20; ++i) {
    Do({{"cmd", "tap"}, {"path", "World/Islands/Island1/Island"}});
    Ok({{"cmd", "step"}, {"seconds", 3}, {"fps", 10}});
  }
  const std::vector<PrefEntry> saved = session->prefs().Entries();
  ASSERT_GT(saved.size(), 20u);

  // What the unedited save shows after the same play: texts that run past
  // their boxes there are not the edit's doing.
  Restore(saved);
  session->Restart(false);
  Play();
  const std::map<std::string, std::string> before = Overflowing();

  // This shard's keys, in runs of a few. The version key goes alone: most
  // of its values wipe the save, which would hide what the others do.
  std::vector<std::vector<const PrefEntry*>> runs(1);
  for (size_t k = static_cast<size_t>(GetParam()); k < saved.size(); k += kShards) {
    if (saved[k].key == "GlobalResetting") {
      runs.insert(runs.begin(), {&saved[k]});
      continue;
    }
    if (runs.back().size() == kKeysPerRun) runs.emplace_back();
    runs.back().push_back(&saved[k]);
  }
  const testing::TempDir shots;
  for (const std::vector<const PrefEntry*>& keys : runs) {
    if (keys.empty()) continue;
    size_t values = 0;
    for (const PrefEntry* e : keys) values = std::max(values, AbsurdValues(e->value).size());
    for (size_t v = 0; v < values; ++v) {
      Restore(saved);
      std::string what;
      for (const PrefEntry* e : keys) {
        const std::vector<PrefValue> absurd = AbsurdValues(e->value);
        const PrefValue& value = absurd[v % absurd.size()];
        Put(session->prefs(), e->key, value);
        what += (what.empty() ? "" : ", ") + e->key + " = " + Described(value);
      }
      SCOPED_TRACE(what);
      session->Restart(false);
      Play();
      for (const auto& [path, text] : Overflowing()) {
        if (!before.count(path)) ADD_FAILURE() << "\"" << text << "\" runs out of its box (" << path << ")";
      }
    }
    // The last edit's screen, drawn as the player would see it.
    std::string error;
    EXPECT_TRUE(SaveScreenshot(session->scene(), session->sprites(), (shots.path() / "shot.png").string(), &error, 141)) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, EditedSaveSweep, ::testing::Range(0, kShards));

}  // namespace
}  // namespace cove
