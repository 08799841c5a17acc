// The shipped scene as a player meets it, screen by screen: every control in
// reach of a finger, every text inside its box and readable on what lies
// behind it, no world object over an open window, no two controls on top of
// each other. Later content is held to the same rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/screenshot.h"
#include "core/island.h"
#include "engine/canvas.h"
#include "engine/layers.h"
#include "engine/screen.h"
#include "engine/scroll_view.h"
#include "engine/ui.h"
#include "fleet/ship_click.h"
#include "render/draw_list.h"
#include "render/text_metrics.h"
#include "fleet/bonus_behavior.h"
#include "scene/scene_builder.h"
#include "support/driver_fixture.h"

namespace cove {
namespace {

constexpr float kHalfW = Screen::kDesignWidth / 2, kHalfH = Screen::kDesignHeight / 2;
constexpr int kShotW = 563, kShotH = 1219;

std::string Page(int n) { return "World/Islands/Island" + std::to_string(n); }

struct Pier {
  std::string ship;
  int minLvl;
};

// The piers of the shipped scene, read from the scene file itself so that
// new content is audited as it comes.
std::vector<Pier> ShippedPiers() {
  // As the game loads it: the island table's placements written out.
  const SceneFile file = LoadSceneFile(GameSession::DefaultSceneFile());
  const nlohmann::json& scene = *file.json;
  std::vector<Pier> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array())) {
      if (c.value("type", "") == "PierManager") out.push_back({c["shipName"], c["minLvl"]});
    }
    for (const auto& ch : o.value("children", nlohmann::json::array())) walk(ch);
  };
  for (const auto& o : scene["objects"]) walk(o);
  return out;
}

// Every "N%" a text shows.
std::vector<int> PercentagesIn(const std::string& text) {
  std::vector<int> out;
  for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1)) {
    size_t b = i;
    while (b > 0 && std::isdigit(static_cast<unsigned char>(text[b - 1]))) --b;
    if (b < i) out.push_back(std::stoi(text.substr(b, std::min<size_t>(i - b, 9))));
  }
  return out;
}

bool HasPointerControl(const GameObject& o) {
  for (auto& c : o.components()) {
    if (c->isActiveAndEnabled() && c->HandlesPointer() && !c->HandlesDrag()) return true;
  }
  return false;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.xMax() > b.xMin() && a.xMin() < b.xMax() && a.yMax() > b.yMin() && a.yMin() < b.yMax();
}

float Luminance(float r, float g, float b) {
  auto lin = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}

float Contrast(float la, float lb) { return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f); }

class ScreenAudit : public testing::DriverFixture {
 protected:
  ScreenAudit() : DriverFixture(5) {}

  // A saved game at `level` with every ship open there bought, the
  // tutorials over, back a moment after the last save.
  void SavedAt(int level) {
    Ok({{"cmd", "delete_prefs"}});
    SaveGameAt(level, kTutorialsOver);
    SetInt("QuestOpened", 1);  // the tutorial lets the quests in
    for (const Pier& p : ShippedPiers()) {
      if (p.minLvl <= level) SetInt(p.ship + "_shipExist", 1);
    }
    Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", 5}});
    SetInt("MoneyExponent", std::min(3 + level / 5, 30));
    Ok({{"cmd", "restart"}});
    Step(1.5);
    CloseWindows();
  }
  void FullBar() {
    Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 9.9}});
    SetInt("ExpExponent", 30);
  }
  // Shown, for a path that may not exist in every window.
  bool Visible(const std::string& path) {
    const json a = Do({{"cmd", "get"}, {"path", path}});
    return a.value("ok", false) && a.value("activeInHierarchy", false);
  }
  // The island page whose middle the camera shows, or null.
  GameObject* PageInView() {
    for (int n = 1; n <= 5; ++n) {
      GameObject* p = session->scene().Find(Page(n));
      if (p && p->activeInHierarchy() && Canvas::ScreenRect(*p).Contains({0, 0})) return p;
    }
    return nullptr;
  }

  // Every rule over what the screen shows now; the problems, one a line.
  void Audit(const std::string& stage) {
    Scene& scene = session->scene();
    std::vector<std::string> found;
    auto problem = [&](const std::string& what) { found.push_back(stage + ": " + what); };
    GameObject* page = PageInView();

    // Controls in reach, and in nobody's way.
    LayerWalk walk;
    std::vector<const GameObject*> controls;
    std::vector<const GameObject*> buttons;
    std::vector<const GameObject*> modals;
    walk.Run(scene, [&](const GameObject& o, size_t, bool world) {
      if (o.GetComponent<Modal>() && o.GetComponent<Modal>()->IsOpen()) modals.push_back(&o);
      if (!HasPointerControl(o) || o.GetComponent<Modal>()) return;
      // On the world, what lies on the page in view; a panel parked beside
      // the page (the wheel, slid out) is not on it.
      if (world) {
        if (!page || !o.IsChildOf(*page)) return;
        const Rect r = Canvas::ScreenRect(o), p = Canvas::ScreenRect(*page);
        if (r.xMax() <= p.xMin() || r.xMin() >= p.xMax() || r.yMax() <= p.yMin() || r.yMin() >= p.yMax()) return;
      }
      // Ships, their coins and bonuses sail about: they pass under things
      // and past the edges on their way.
      if (o.GetComponentInParent<ShipClick>() || o.GetComponent<BonusBehavior>()) return;
      // A page of a strip scrolled out of view waits beside the screen.
      if (o.GetComponentInParent<ScrollView>() && !Overlaps(Canvas::ScreenRect(o), Screen::DesignRect())) return;
      controls.push_back(&o);
    });
    for (const GameObject* o : controls) {
      const Rect r = Canvas::ScreenRect(*o);
      const Vec2 at = r.center();
      if (!Screen::Shows(at)) {
        problem(o->Path() + " is off the screen (centre at " + std::to_string(at.x) + ", " + std::to_string(at.y) +
                ")");
        continue;
      }
      GameObject* hit = scene.HitTest(at);
      if (hit && hit->GetComponent<Modal>()) continue;  // under an open window, as it should be
      if (hit && hit != Scene::PointerHandlerOf(const_cast<GameObject*>(o))) {
        // Folded away whole under another control (the world list under its
        // button) is put away, not blocked.
        const Rect h = Canvas::ScreenRect(*hit);
        if (r.xMin() >= h.xMin() - 1 && r.xMax() <= h.xMax() + 1 && r.yMin() >= h.yMin() - 1 &&
            r.yMax() <= h.yMax() + 1) {
          continue;
        }
      }
      if (hit != Scene::PointerHandlerOf(const_cast<GameObject*>(o))) {
        problem(o->Path() + " is covered by " + (hit ? hit->Path() : std::string("nothing")));
        continue;
      }
      // A page-wide blocker (a locked page's overlay) is no HUD control.
      if (o->GetComponent<Button>() && r.width * r.height < Screen::kDesignWidth * Screen::kDesignHeight / 4) {
        buttons.push_back(o);
      }
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const GameObject& a = *buttons[i];
        const GameObject& b = *buttons[j];
        if (a.IsChildOf(b) || b.IsChildOf(a)) continue;  // a badge on its own button
        const Rect ra = Canvas::ScreenRect(a), rb = Canvas::ScreenRect(b);
        const float w = std::min(ra.xMax(), rb.xMax()) - std::max(ra.xMin(), rb.xMin());
        const float h = std::min(ra.yMax(), rb.yMax()) - std::max(ra.yMin(), rb.yMin());
        if (w > 4 && h > 4) problem(a.Path() + " overlaps " + b.Path());
      }
    }

    // No world layer above an open window.
    const std::vector<size_t> order = walk.BottomToTop();
    for (const GameObject* m : modals) {
      bool seenModal = false;
      for (size_t i : order) {
        const Layer& l = walk.layers()[i];
        if (l.root && (m == l.root || m->IsChildOf(*l.root)) && !l.world) seenModal = true;
        if (seenModal && l.world) problem("a world layer draws over the open window " + m->Path());
      }
    }

    // Texts inside their boxes, and readable on what lies behind them. What
    // an open window's shade covers is not read: the window is.
    std::vector<std::vector<const GameObject*>> perLayer(walk.layers().size());
    walk.Run(scene, [&](const GameObject& o, size_t layer, bool) {
      if (perLayer.size() <= layer) perLayer.resize(layer + 1);
      perLayer[layer].push_back(&o);
    });
    // Texts in drawing order; one that an opaque picture drawn later covers
    // at its middle (a panel tucked under the top menu) is not seen at all.
    std::vector<const GameObject*> texts;
    std::set<const GameObject*> drawnSoFar;
    // A window in the world (the wheel) shades the interface layers below
    // its reach and is drawn above them: their texts are not read either.
    int covered = std::numeric_limits<int>::min();
    for (const GameObject* m : modals) {
      covered = std::max(covered, m->GetComponent<Modal>()->coversInterfaceBelow);
    }
    for (size_t i : walk.BottomToTop()) {
      const Layer& layer = walk.layers()[i];
      if (!layer.world && layer.sortOrder < covered) continue;
      for (const GameObject* o : perLayer[i]) {
        if (o->GetComponent<Modal>() && o->GetComponent<Modal>()->IsOpen()) {
          texts.clear();
        } else if (o->GetComponent<Text>() && o->GetComponent<Text>()->isActiveAndEnabled()) {
          texts.push_back(o);
        }
        // The iris is a hole: it covers only what lies outside it.
        if (const Image* img = o->GetComponent<Image>();
            img && img->isActiveAndEnabled() && img->color.a > 0.95f && !img->coversOutside) {
          const Rect cover = Canvas::ScreenRect(*o);
          std::erase_if(texts, [&](const GameObject* t) {
            if (t == o || t->IsChildOf(*o) || !cover.Contains(Canvas::ScreenRect(*t).center())) return false;
            // Tucked wholly under it (a panel parked beneath the top bar) is
            // put away; cut by a smaller picture drawn over it, it is misread.
            const Rect box = Canvas::ScreenRect(*t);
            const Text* words = t->GetComponent<Text>();
            const bool whole = cover.Contains({box.xMin(), box.yMin()}) && cover.Contains({box.xMax(), box.yMax()});
            // Ships sail over whatever lies on the sea, a moment at a time.
            const bool sailing = o->GetComponentInParent<ShipClick>() != nullptr;
            if (!whole && !sailing && words && !words->text.empty() && words->color.a >= 0.5f &&
                Screen::Shows(box.center())) {
              problem("text \"" + words->text.substr(0, 40) + "\" (" + t->Path() + ") is covered by " + o->Path());
            }
            return true;
          });
          // A control drawn over by a picture that is no part of it cannot be seen to be pressed.
          for (const GameObject* b : buttons) {
            if (b == o || o->IsChildOf(*b) || b->IsChildOf(*o) || !drawnSoFar.count(b)) continue;
            if (cover.Contains(Canvas::ScreenRect(*b).center())) problem(b->Path() + " is hidden behind " + o->Path());
          }
        }
        drawnSoFar.insert(o);
      }
    }
    DrawList list = BuildDrawList(scene);
    DrawList backdrop;
    for (const DrawCmd& d : list.cmds) {
      if (d.kind != DrawCmd::Kind::Text) backdrop.cmds.push_back(d);
      // A picture that was never given one draws as a plain box.
      if (d.kind == DrawCmd::Kind::Sprite && d.sprite.empty() && d.color.a > 0.05f) {
        const Vec2 at = d.toWorld.Apply(d.rect.center());
        problem("an image without a picture draws a blank box at " + std::to_string(static_cast<int>(at.x)) + ", " +
                std::to_string(static_cast<int>(at.y)));
      }
      if (d.kind == DrawCmd::Kind::Text) {
        for (int percent : PercentagesIn(d.text)) {
          if (percent > 100) problem("text \"" + d.text + "\" shows " + std::to_string(percent) + "%");
        }
      }
    }
    const std::vector<uint32_t> pixels = RenderPixels(backdrop, session->sprites(), kShotW, kShotH);
    ASSERT_FALSE(pixels.empty());
    for (const GameObject* o : texts) {
      const Text& t = *o->GetComponent<Text>();
      if (t.text.empty() || t.color.a < 0.5f) continue;
      const Affine m = Canvas::ViewOf(*o) * o->transform().LocalToWorld();
      const Rect rect = o->transform().rect();
      const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
      const Vec2 centre = m.Apply(rect.center());
      const float boxW = rect.width * sx, boxH = rect.height * sy;
      if (!Screen::Shows(centre) || boxW <= 0) continue;
      struct {
        Color color;
        float fontSize;
        bool bold;
      } d{t.color, t.fontSize, t.bold};
      std::string text = t.text;
      while (!text.empty() && text.back() == '\n') text.pop_back();
      const std::string quoted = "\"" + text.substr(0, 40) + "\" (" + o->Path() + ")";
      const float size = d.fontSize * sy;
      const TextMetrics::Extent one = metrics.Measure(text, size, d.bold);
      const float line = metrics.LineHeight(size, d.bold);
      if (one.width > boxW * 1.02f) {
        // It wraps: fine only where the box is meant to hold lines.
        const TextMetrics::Extent wrapped = metrics.Measure(text, size, d.bold, boxW);
        if (boxH < 1.9f * line) {
          problem("text " + quoted + " needs " + std::to_string(static_cast<int>(one.width)) + " of its box's " +
                  std::to_string(static_cast<int>(boxW)) + " and wraps in a one-line box");
        } else if (wrapped.height > boxH * 1.15f) {
          problem("text " + quoted + " wraps to " + std::to_string(wrapped.lines) + " lines, more than its box holds");
        }
      } else if (one.height > boxH * 1.15f + line * 0.35f) {
        problem("text " + quoted + " is taller than its box");
      }
      // What lies behind the text: the middle of the backdrop under it.
      const float tw = std::min(one.width, boxW), th = std::min(one.height, boxH);
      const float scale = kShotW / Screen::kDesignWidth;
      std::vector<float> lums;
      for (int k = 0; k < 64; ++k) {
        const float fx = ((k % 8) + 0.5f) / 8 - 0.5f, fy = ((k / 8) + 0.5f) / 8 - 0.5f;
        const int px = static_cast<int>((centre.x + fx * tw + kHalfW) * scale);
        const int py = static_cast<int>((kHalfH - (centre.y + fy * th)) * scale);
        if (px < 0 || py < 0 || px >= kShotW || py >= kShotH) continue;
        const uint32_t v = pixels[static_cast<size_t>(py) * kShotW + static_cast<size_t>(px)];
        lums.push_back(Luminance((v & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f));
      }
      if (lums.empty()) continue;
      std::nth_element(lums.begin(), lums.begin() + static_cast<long>(lums.size() / 2), lums.end());
      const float behind = lums[lums.size() / 2];
      const float ratio = Contrast(Luminance(d.color.r, d.color.g, d.color.b), behind);
      if (ratio < 3.0f) {
        std::ostringstream s;
        s.precision(2);
        s << std::fixed << "text " << quoted << " has a contrast of " << ratio << ":1 with what lies behind it";
        problem(s.str());
      }
    }
    for (const std::string& p : found) problems.push_back(p);
    if (const char* dir = std::getenv("COVE_AUDIT_SHOTS")) {
      std::string name = stage;
      std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      Ok({{"cmd", "screenshot"}, {"file", std::string(dir) + "/" + name + ".png"}});
    }
  }

  void OpenShips(int island) {
    Tap(Page(island) + "/ScreenUI/PierButton");
    Step(1);
  }
  void CloseShips() {
    Tap("UI/UpgradeMenu/Pages/Close");
    Step(1);
  }

  TextMetrics metrics;
  std::vector<std::string> problems;
};

TEST_F(ScreenAudit, EveryScreenOfTheShippedGame) {
  // A fresh game, as a new player first sees it.
  Step(1.5);
  Audit("fresh game");
  // The settings panel and its reset confirmation.
  Tap("UI/Settings");
  Step(0.5);
  Audit("the settings");
  Tap("UI/SettingsWindow/Panel/Reset");
  Step(0.5);
  Audit("the reset confirmation");
  Tap("UI/SettingsWindow/Confirm/Panel/Cancel");
  Tap("UI/SettingsWindow/Panel/Close");
  Step(0.5);

  for (int level : {3, 10, 25, 50, 75, 100, 150}) {
    SavedAt(level);
    const std::string at = "level " + std::to_string(level);
    Audit(at);
    const int island = std::min(level / 25 + 1, 4);
    if (Shown(Page(island) + "/ScreenUI/PierButton")) {
      OpenShips(island);
      // Each page of the ship window, swiped to as a finger does.
      for (int pageNo = 1; pageNo <= 3; ++pageNo) {
        Audit(at + ", ship window page " + std::to_string(pageNo));
        Ok({{"cmd", "drag"}, {"from", {350, 300}}, {"to", {-350, 300}}, {"seconds", 0.3}});
        Step(1.5);
      }
      CloseShips();
    }
    const std::string wheel = Page(island) + "/WheelControl/WheelButton";
    if (Shown(wheel)) {
      Tap(wheel);
      Step(1);
      Audit(at + ", the wheel");
      const std::string spin = Page(island) + "/WheelPanel/Spin";
      if (Do({{"cmd", "tap"}, {"path", spin}})["ok"]) {
        Step(5.5);
        Audit(at + ", the wheel's win held up");
        Step(2.5);
        Audit(at + ", the wheel after a spin");
      }
      Tap(Page(island) + "/WheelPanel/Close");
      Step(1);
    }
    if (Shown("UI/DailyActivator/DailyButton")) {
      Tap("UI/DailyActivator/DailyButton");
      Step(1);
      Audit(at + ", the daily window");
      Tap("UI/Daily/Close");
      Step(1);
    }
    if (Shown("UI/WorldPanel/Button")) {
      Tap("UI/WorldPanel/Button");
      Step(1);
      Audit(at + ", the world panel");
      Tap("UI/WorldPanel/Button/Map");
      Step(2);
      Audit(at + ", the map");
      Tap("UI/WorldPanel/Button/Map");
      Step(2);
    }
  }

  // Each window of the level-up queue, at the levels that bring them.
  struct Up {
    int from;
    std::vector<std::string> windows;
  } ups[] = {{1, {"LevelUp", "NewShip", "UnlockWheel"}}, {9, {"LevelUp", "UpgradeWheel"}}, {24, {"LevelUp", "NewIsland", "NewShip"}}};
  for (const Up& u : ups) {
    SavedAt(u.from);
    FullBar();
    Ok({{"cmd", "restart"}});
    Step(1.5);
    CloseWindows();
    const int island = u.from / 25 + 1;
    Tap(Page(island) + "/Progress/LevelScreen/LevelUp");
    for (const std::string& w : u.windows) {
      Step(2.5);
      const std::string back = "UI/WindowQueue/" + w + "/Back";
      if (!Shown(back)) {
        problems.push_back("level " + std::to_string(u.from + 1) + ": the " + w + " window did not show");
        continue;
      }
      Audit("level " + std::to_string(u.from + 1) + ", the " + w + " window");
      for (const char* ok : {"/Panel/Collect", "/Panel/Ok"}) {
        if (Visible(back + ok)) Tap(back + ok);
      }
    }
  }

  // Back after three hours: the offline reward.
  SavedAt(10);
  Ok({{"cmd", "app"}, {"event", "quit"}});
  Ok({{"cmd", "advance_clock"}, {"seconds", 3 * 3600}});
  Ok({{"cmd", "restart"}});
  Step(2);
  if (Shown("UI/Offline/Window")) {
    Audit("level 10, back after three hours");
  } else {
    problems.push_back("level 10: no offline reward after three hours away");
  }

  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all.str();
}

// Every ship page in each state a player takes it through, on every island:
// out of reach, affordable, bought at each picture step, maxed, and maxed
// again after a restart; black ships with and without their mark.
TEST_F(ScreenAudit, EveryShipPageInEachState) {
  const std::vector<Pier> piers = ShippedPiers();
  const std::string pages = "UI/UpgradeMenu/Pages/Content/Page";
  // Brings page `n` of the open ship window into view with a finger's swipes.
  auto showPage = [&](int n) {
    for (int tries = 0; tries < 4; ++tries) {
      const float x = Canvas::ScreenRect(*session->scene().Find(pages + std::to_string(n))).center().x;
      if (std::fabs(x) < 5) return true;
      const float dir = x > 0 ? -1.0f : 1.0f;
      Ok({{"cmd", "drag"}, {"from", {-300 * dir, 300}}, {"to", {300 * dir, 300}}, {"seconds", 0.4}});
      Step(1.5);
    }
    return false;
  };
  for (int island = 1; island <= 4; ++island) {
    const int opens = island == 1 ? 1 : (island - 1) * 25;
    const Pier& sloop = piers[static_cast<size_t>((island - 1) * 3)];
    const Pier& black = piers[static_cast<size_t>((island - 1) * 3 + 2)];
    // At the island's first level: its first ship affordable, the rest out of
    // reach; the black ship without a mark.
    Ok({{"cmd", "delete_prefs"}});
    SaveGameAt(opens, kTutorialsOver);
    SetInt("QuestOpened", 1);
    for (const Pier& p : piers) {
      if (p.minLvl < opens) SetInt(p.ship + "_shipExist", 1);
    }
    Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", 5}});
    SetInt("MoneyExponent", 30);
    Ok({{"cmd", "restart"}});
    Step(1.5);
    CloseWindows();
    const std::string at = "island " + std::to_string(island);
    OpenShips(island);
    for (int n = 1; n <= 3; ++n) {
      if (showPage(n)) {
        Audit(at + ", ship page " + std::to_string(n) + " before any purchase");
      } else {
        problems.push_back(at + ": swipes never bring ship page " + std::to_string(n) + " into view");
      }
    }
    // The first ship bought and raised to its maximum, tap by tap; each new
    // picture looked at.
    ASSERT_TRUE(showPage(1)) << at;
    const std::string button = pages + "1/UpgradeButton";
    std::string lastPicture;
    for (int taps = 0; taps < 40 && Ok({{"cmd", "get"}, {"path", pages + "1/UpgradeButton/Caption"}})["text"] != "MAX LEVEL";
         ++taps) {
      if (!Do({{"cmd", "tap"}, {"path", button}})["ok"]) break;
      Step(0.6);
      const std::string picture = Ok({{"cmd", "get"}, {"path", pages + "1/Icon"}})["sprite"];
      if (picture != lastPicture) {
        Audit(at + ", " + sloop.ship + " bought, picture " + picture);
        lastPicture = picture;
      }
    }
    auto maxedLooksMaxed = [&](const std::string& when) {
      const std::string saved = Prefs()[sloop.ship + "_shipIcon"]["value"];
      if (Shown(pages + "1/IconFade")) problems.push_back(when + ": the maxed " + sloop.ship + " lies under the veil");
      if (Ok({{"cmd", "get"}, {"path", pages + "1/Icon"}})["sprite"] != saved) {
        problems.push_back(when + ": the maxed " + sloop.ship + " does not show its best picture " + saved);
      }
      Audit(when + ", " + sloop.ship + " maxed");
    };
    maxedLooksMaxed(at);
    CloseShips();
    // After a restart, with a black mark won for the black ship.
    SetInt(black.ship + "_blackMark", 1);
    Ok({{"cmd", "restart"}});
    Step(1.5);
    CloseWindows();
    OpenShips(island);
    if (showPage(1)) maxedLooksMaxed(at + " after a restart");
    if (showPage(3)) Audit(at + ", " + black.ship + " with a mark");
    CloseShips();
  }
  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all.str();
}

// The new voyage: its offer on the page past the last island, its question
// over the screen, and the renown on the HUD of the voyage after.
TEST_F(ScreenAudit, TheNewVoyageOfferQuestionAndRenown) {
  SavedAt(100);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  const std::string offer = "World/Islands/Island5/Voyage";
  DragUpUntilOnScreen(offer);
  Audit("the new voyage's offer");
  Tap(offer);
  Step(0.5);
  Audit("the new voyage's question");
  Tap("UI/Voyage/Confirm/Panel/Sail");
  Step(1.5);
  CloseWindows();
  ASSERT_TRUE(Shown("UI/TopMenu/Renown"));
  Audit("the HUD with renown");
  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all.str();
}

// The quests panel during play, at the last listed claim and after a restart
// past it: never an empty frame, always a goal.
TEST_F(ScreenAudit, TheQuestsPanelInEachState) {
  auto goal = [&] { return Ok({{"cmd", "get"}, {"path", "UI/Quests/Goal"}})["text"].get<std::string>(); };
  SavedAt(40);
  SetInt("QuestLevel", 8);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  Audit("the quests panel during play");
  EXPECT_EQ(goal(), "Reach level 35");

  SavedAt(100);
  SetInt("QuestLevel", 21);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  ASSERT_TRUE(Shown("UI/Quests/Claim"));
  Tap("UI/Quests/Claim");
  Step(3);
  Audit("the quests panel, every listed quest claimed");
  EXPECT_EQ(goal(), "Renown x2.57");  // what a new voyage would bring at level 105
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  Audit("the quests panel, every listed quest claimed, after a restart");
  EXPECT_EQ(goal(), "Renown x2.57");  // what a new voyage would bring at level 105
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "UI/Quests/Level"}})["text"], "100/105");
  EXPECT_FALSE(Shown("UI/Quests/Claim"));
  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all.str();
}

// A bonus waits where a finger can see and a ship can fetch it: never under
// a picture of the interface.
TEST_F(ScreenAudit, BonusPointsLieInTheOpenSea) {
  for (int island = 1; island <= 4; ++island) {
    SavedAt(island == 1 ? 12 : (island - 1) * 25 + 5);
    Scene& scene = session->scene();
    GameObject* page = PageInView();
    ASSERT_NE(page, nullptr);
    std::vector<const GameObject*> hud;
    LayerWalk walk;
    walk.Run(scene, [&](const GameObject& o, size_t, bool world) {
      const Image* img = o.GetComponent<Image>();
      if (world || !img || !img->isActiveAndEnabled() || img->color.a < 0.3f) return;
      const Rect r = Canvas::ScreenRect(o);
      if (r.width * r.height >= Screen::kDesignWidth * Screen::kDesignHeight / 4) return;  // shades, not pictures
      hud.push_back(&o);
    });
    for (const auto& point : scene.Find(page->Path() + "/Bonuses")->children()) {
      // A bonus is about a hundred units across.
      const Vec2 at = Canvas::ScreenRect(*point).center();
      const Rect bonus{at.x - 50, at.y - 50, 100, 100};
      for (const GameObject* h : hud) {
        if (Overlaps(Canvas::ScreenRect(*h), bonus)) problems.push_back(point->Path() + " lies under " + h->Path());
      }
    }
  }
  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all.str();
}

// The wheel of every island idle, spinning, showing its win, and out of
// lifebuoys; and again after a restart.
TEST_F(ScreenAudit, TheWheelInEachState) {
  for (int island = 1; island <= 4; ++island) {
    for (bool restarted : {false, true}) {
      const int level = island == 1 ? 12 : (island - 1) * 25 + 5;
      SavedAt(level);
      if (restarted) {
        Ok({{"cmd", "restart"}});
        Step(1.5);
        CloseWindows();
      }
      const std::string at = "island " + std::to_string(island) + (restarted ? " after a restart" : "");
      const std::string panel = Page(island) + "/WheelPanel";
      Tap(Page(island) + "/WheelControl/WheelButton");
      Step(1);
      Audit(at + ", the wheel idle");
      Tap(panel + "/Spin");
      Step(1.5);
      Audit(at + ", the wheel spinning");
      Step(4);
      Audit(at + ", the wheel's win");
      Step(3);
      // Spun dry, as a player would: one spin per lifebuoy left.
      for (int spins = 0; spins < 12 && Shown(panel + "/Spin"); ++spins) {
        if (!Do({{"cmd", "tap"}, {"path", panel + "/Spin"}})["ok"]) break;
        Step(8);
      }
      if (Shown(panel + "/FreeSpin")) {
        Audit(at + ", the wheel at 0 lifebuoys");
      } else {
        problems.push_back(at + ": no FREE SPIN at 0 lifebuoys");
      }
      Tap(panel + "/Close");
      Step(1);
    }
  }
  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all.str();
}

// The island pictures of the shipped scene, by island, and the level each
// island opens at.
struct IslandPictures {
  int opensAt;
  int growsFrom, growsTo;
  std::vector<std::string> pictures;
};
std::vector<IslandPictures> ShippedIslandPictures() {
  // As the game loads it: the island table's placements written out.
  const SceneFile file = LoadSceneFile(GameSession::DefaultSceneFile());
  const nlohmann::json& scene = *file.json;
  std::vector<IslandPictures> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
    IslandPictures i{-1, 0, 0, {}};
    for (const auto& c : o.value("components", nlohmann::json::array())) {
      if (c.value("type", "") == "IslandController") i.opensAt = c.value("minLevel", 0);
      if (c.value("type", "") == "IslandSpriteController") {
        i.growsFrom = c.value("minLevel", 0);
        i.growsTo = c.value("maxLevel", 0);
        i.pictures = c["sprites"].get<std::vector<std::string>>();
      }
    }
    if (i.opensAt >= 0 && !i.pictures.empty()) out.push_back(i);
    for (const auto& ch : o.value("children", nlohmann::json::array())) walk(ch);
  };
  for (const auto& o : scene["objects"]) walk(o);
  return out;
}

// Each level-up from 2 to 150 as a player takes them one after another: the
// window shows a picture of an island that is open or opening by the next
// milestone, never a blank box nor more than 100%.
TEST_F(ScreenAudit, TheLevelUpWindowAtEveryLevel) {
  const std::vector<IslandPictures> islands = ShippedIslandPictures();
  ASSERT_EQ(islands.size(), 4u);
  const std::set<int> shots = {2, 3, 6, 8, 21, 24, 25, 26, 35, 50, 75, 96, 99, 100, 101, 150};
  SavedAt(1);
  Island& store = Island::Instance(session->scene());
  const std::string window = "UI/WindowQueue/LevelUp/Back";
  for (int level = 2; level <= 150; ++level) {
    const std::string at = "level " + std::to_string(level) + ", the level-up window";
    store.ExpUp(store.GetMaxExp());
    Ok({{"cmd", "step"}, {"seconds", 1.5}, {"fps", 20}});
    GameObject* page = PageInView();
    ASSERT_NE(page, nullptr) << at;
    // Past the last island its later levels take their own screen.
    for (const char* screen : {"/Progress/LevelScreen/LevelUp", "/Progress/LaterLevels/LevelUp"}) {
      if (Visible(page->Path() + screen)) Tap(page->Path() + screen);
    }
    Ok({{"cmd", "step"}, {"seconds", 2.8}, {"fps", 20}});
    if (!Shown(window)) {
      problems.push_back(at + " did not show");
      continue;
    }
    const json pic = Ok({{"cmd", "get"}, {"path", window + "/Panel/IslandFill"}});
    const std::string text = Ok({{"cmd", "get"}, {"path", window + "/Panel/IslandProgress"}})["text"];
    if (pic["activeInHierarchy"]) {
      const std::string sprite = pic["sprite"];
      // The next milestone's level bounds the islands the window may show.
      int reach = level;
      for (int m : {3, 5, 8, 12, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100}) {
        if (m >= level) {
          reach = m;
          break;
        }
      }
      bool ours = false;
      for (const IslandPictures& i : islands) {
        if (i.opensAt <= reach && std::count(i.pictures.begin(), i.pictures.end(), sprite)) ours = true;
      }
      if (!ours) problems.push_back(at + " shows the picture \"" + sprite + "\" of an island not yet in reach");
    }
    for (int percent : PercentagesIn(text)) {
      if (percent > 100) problems.push_back(at + " reads \"" + text + "\"");
    }
    if (level > 100 && text.find("NEW ISLAND") != std::string::npos) {
      problems.push_back(at + " promises a new island past the last: \"" + text + "\"");
    }
    if (shots.count(level)) {
      Audit(at);
    } else {
      // The blank box and the percentages are read on every level.
      DrawList list = BuildDrawList(session->scene());
      for (const DrawCmd& d : list.cmds) {
        if (d.kind == DrawCmd::Kind::Sprite && d.sprite.empty() && d.color.a > 0.05f) {
          problems.push_back(at + ": an image without a picture draws a blank box");
        }
      }
    }
    CloseWindows();
    // The wheel's unlock slides the wheel in; the player closes it.
    for (int n = 1; n <= 4; ++n) {
      const std::string close = Page(n) + "/WheelPanel/Close";
      if (Visible(close) && Do({{"cmd", "tap"}, {"path", close}})["ok"]) Step(1);
    }
  }
  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all.str();
}

}  // namespace
}  // namespace cove
