// The tree walk behind drawing.
#include "render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera.h"
#include "engine/layers.h"
#include "engine/effects.h"
#include "engine/scene.h"
#include "engine/screen.h"

namespace cove {

namespace {

// A hole's sprite covers its rectangle; the screen outside it is covered in
// the same colour, so a closing hole ends in a covered screen.
void CoverOutside(const Affine& m, const Rect& r, Color color, DrawList& out) {
  const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.xMax(), r.yMax()});
  const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  const float W = Screen::kDesignWidth / 2, H = Screen::kDesignHeight / 2;
  auto box = [&](float left, float bottom, float right, float top) {
    if (right <= left || top <= bottom) return;
    DrawCmd d;
    d.kind = DrawCmd::Kind::Sprite;
    d.rect = {left, bottom, right - left, top - bottom};
    d.color = color;
    out.cmds.push_back(std::move(d));
  };
  box(-W, std::max(y1, -H), W, H);   // above
  box(-W, -H, W, std::min(y0, H));   // below
  box(-W, std::max(y0, -H), std::min(x0, W), std::min(y1, H));  // left
  box(std::max(x1, -W), std::max(y0, -H), W, std::min(y1, H));  // right
}

// One object's own commands. `view` maps world points to the design canvas:
// identity on a screen canvas, the main camera's view under a world canvas.
void Emit(const GameObject& o, const Affine& view, double now, DrawList& out) {
  const RectTransform& t = o.transform();
  bool placed = false;
  Affine m;
  Rect r;
  // A button tints its object's image by its state, as UI toolkits do.
  const Button* button = o.GetComponent<Button>();
  const Color tint = !button ? Color::White() : button->interactable ? button->normalColor : button->disabledColor;
  for (auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (!placed) {
      m = view * t.LocalToWorld();
      r = t.rect();
      placed = true;
    }
    if (auto* img = dynamic_cast<const Image*>(c.get())) {
      const Color color{img->color.r * tint.r, img->color.g * tint.g, img->color.b * tint.b, img->color.a * tint.a};
      if (color.a <= 0) continue;
      DrawCmd d;
      d.kind = DrawCmd::Kind::Sprite;
      d.toWorld = m;
      d.rect = r;
      d.color = color;
      d.sprite = img->sprite;
      d.fill = img->fillAmount;
      d.fillMethod = img->fillMethod;
      if (img->coversOutside) CoverOutside(m, r, img->color, out);
      out.cmds.push_back(std::move(d));
    } else if (auto* fx = dynamic_cast<const ParticleEffect*>(c.get())) {
      // A burst: its sprite grows and fades while the effect plays.
      if (!fx->isPlaying() || fx->duration <= 0) continue;
      float t = std::min(fx->time() / fx->duration, 1.0f);
      float size = std::max(r.width, r.height);
      if (size <= 0) size = 120;
      size *= 0.5f + t;
      DrawCmd d;
      d.kind = DrawCmd::Kind::Sprite;
      d.toWorld = m;
      d.rect = {-size / 2, -size / 2, size, size};
      d.color = {fx->color.r, fx->color.g, fx->color.b, fx->color.a * (1 - t)};
      d.sprite = fx->sprite;
      out.cmds.push_back(std::move(d));
    } else if (auto* trail = dynamic_cast<const Trail*>(c.get())) {
      // A wake: its points widen and fade behind the ship; the youngest lie
      // under the hull and are left out.
      const float unit = std::sqrt(std::abs(m.Determinant()));
      const float base = std::max(r.width, r.height) * unit;
      trail->ForEachPoint(now, [&](Vec2 world, float age) {
        if (age < 0.12f) return;
        const Vec2 at = view.Apply(world);
        const float size = base * (0.8f + 1.4f * age);
        DrawCmd d;
        d.kind = DrawCmd::Kind::Sprite;
        d.toWorld = {1, 0, 0, 1, at.x, at.y};
        d.rect = {-size / 2, -size / 2, size, size};
        d.color = {1, 1, 1, 0.55f * (1 - age)};
        d.sprite = trail->sprite;
        out.cmds.push_back(std::move(d));
      });
    } else if (auto* line = dynamic_cast<const LineRenderer*>(c.get())) {
      DrawCmd d;
      d.kind = DrawCmd::Kind::Line;
      d.from = view.Apply(line->start.xy());
      d.to = view.Apply(line->end.xy());
      d.color = line->startColor;
      d.width = line->width * std::sqrt(std::abs(view.Determinant()));
      out.cmds.push_back(std::move(d));
    } else if (auto* txt = dynamic_cast<const Text*>(c.get())) {
      if (txt->text.empty() || txt->color.a <= 0) continue;
      DrawCmd d;
      d.kind = DrawCmd::Kind::Text;
      d.toWorld = m;
      d.rect = r;
      d.color = txt->color;
      d.text = txt->text;
      d.fontSize = txt->fontSize;
      d.align = txt->align;
      d.bold = txt->bold;
      out.cmds.push_back(std::move(d));
    }
  }
}

}  // namespace

DrawList BuildDrawList(const Scene& scene) {
  // Each layer's commands in tree order, then the layers bottom to top.
  const Camera* camera = Camera::Main(scene);
  const Affine cameraView = camera ? camera->WorldToCanvas() : Affine{};
  LayerWalk walk;
  std::vector<DrawList> perLayer;
  // A window that lives in the world (the wheel) takes the presses of the
  // interface layers below its reach; it is drawn above them too, over a
  // shade, so what it covers looks out of reach as under any other window.
  const Modal* coverer = nullptr;
  size_t covererLayer = 0;
  walk.Run(scene, [&](const GameObject& o, size_t layer, bool throughCamera) {
    if (perLayer.size() <= layer) perLayer.resize(layer + 1);
    Emit(o, throughCamera ? cameraView : Affine{}, scene.time(), perLayer[layer]);
    if (!o.MayHave(GameObject::kModal)) return;  // most objects: no lookup
    if (const Modal* m = o.GetComponent<Modal>();
        m && m->coversInterfaceBelow != std::numeric_limits<int>::min() && m->IsOpen() &&
        (!coverer || m->coversInterfaceBelow > coverer->coversInterfaceBelow)) {
      coverer = m;
      covererLayer = layer;
    }
  });
  perLayer.resize(walk.layers().size());
  DrawList list;
  size_t total = 0;
  for (const DrawList& l : perLayer) total += l.cmds.size();
  list.cmds.reserve(total + 1);
  bool shaded = coverer == nullptr;
  auto shade = [&] {
    const Image* img = coverer->gameObject().GetComponent<Image>();
    DrawCmd d;
    d.kind = DrawCmd::Kind::Sprite;
    d.rect = {-Screen::kDesignWidth / 2, -Screen::kDesignHeight / 2, Screen::kDesignWidth, Screen::kDesignHeight};
    d.sprite = img && !img->sprite.empty() ? img->sprite : "rect";
    d.color = img ? img->color : Color{0, 0, 0, 0.72f};
    list.cmds.push_back(std::move(d));
    shaded = true;
  };
  auto emit = [&](size_t i) {
    for (DrawCmd& d : perLayer[i].cmds) list.cmds.push_back(std::move(d));
  };
  for (size_t i : walk.BottomToTop()) {
    const Layer& l = walk.layers()[i];
    if (!shaded && i == covererLayer) continue;  // comes with its shade
    if (!shaded && !l.world && l.sortOrder >= coverer->coversInterfaceBelow) {
      shade();
      emit(covererLayer);
    }
    emit(i);
  }
  if (!shaded) {
    shade();
    emit(covererLayer);
  }
  return list;
}

}  // namespace cove
