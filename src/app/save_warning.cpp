// The band that says the progress is not being saved.
#include "app/save_warning.h"

#include "app/game_session.h"
#include "engine/screen.h"

namespace cove {

namespace {

constexpr float kBandHeight = 300;
constexpr float kMargin = 40;
constexpr size_t kLongestReason = 200;

DrawCmd Line(std::string text, float top, float height, float fontSize, bool bold) {
  DrawCmd c;
  c.kind = DrawCmd::Kind::Text;
  c.rect = {-Screen::kDesignWidth / 2 + kMargin, top - height, Screen::kDesignWidth - 2 * kMargin, height};
  c.color = {1, 1, 1, 1};
  c.text = std::move(text);
  c.fontSize = fontSize;
  c.align = TextAlign::Center;
  c.bold = bold;
  return c;
}

}  // namespace

void AddSaveWarning(DrawList& list, const std::string& failure) {
  if (failure.empty()) return;
  const float top = Screen::kDesignHeight / 2;
  DrawCmd band;
  band.kind = DrawCmd::Kind::Sprite;
  band.sprite = "rect";  // square corners, across the whole width
  band.rect = {-Screen::kDesignWidth / 2, top - kBandHeight, Screen::kDesignWidth, kBandHeight};
  band.color = {0.55f, 0.08f, 0.06f, 1};
  list.cmds.push_back(band);
  list.cmds.push_back(Line(kSaveWarningTitle, top - 30, 72, 48, true));
  // The store's line names the file and the reason; a very long path is cut,
  // between characters.
  std::string reason = failure;
  if (reason.size() > kLongestReason) {
    size_t cut = kLongestReason;
    while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80) --cut;
    reason = reason.substr(0, cut) + "...";
  }
  list.cmds.push_back(Line(std::move(reason), top - 110, 170, 34, false));
}

DrawList WindowDrawList(GameSession& session) {
  DrawList list = BuildDrawList(session.scene());
  AddSaveWarning(list, session.prefs().SaveFailure());
  return list;
}

}  // namespace cove
