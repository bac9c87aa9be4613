#include "level_ui/clear_of_marks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/type_builder.h"
#include "engine/content/objects.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace level_ui {

float clearCentre(float preferred, float half, Span band, const std::vector<Span>& marks, float gap) {
  // A band lower than the frame holds it centred, covering what it must.
  float low = band.lo + half, high = band.hi - half;
  if (low > high) low = high = (band.lo + band.hi) * 0.5f;
  auto inBand = [&](float c) { return std::clamp(c, low, high); };
  // The frame clear of every mark stands at its own place, at an edge of
  // the band, or against a mark's side: those are the only heights tried.
  std::vector<float> tried{inBand(preferred), low, high};
  for (float g : {gap, 0.f})
    for (const Span& m : marks) {
      tried.push_back(inBand(m.lo - g - half));
      tried.push_back(inBand(m.hi + g + half));
    }
  auto covered = [&](float c, float g) {
    float n = 0;
    for (const Span& m : marks) n += std::max(0.f, std::min(c + half, m.hi + g) - std::max(c - half, m.lo - g));
    return n;
  };
  auto nearest = [&](auto cost) {
    float best = tried.front(), bestCost = std::numeric_limits<float>::max();
    for (float c : tried) {
      float k = cost(c);
      if (k < bestCost || (k == bestCost && std::fabs(c - preferred) < std::fabs(best - preferred))) {
        best = c;
        bestCost = k;
      }
    }
    return std::pair{best, bestCost};
  };
  for (float g : {gap, 0.f}) {
    auto [c, cost] = nearest([&](float at) { return covered(at, g) > 0.f ? 1.f : 0.f; });
    if (cost == 0.f) return c;
  }
  return nearest([&](float at) { return covered(at, 0.f); }).first;
}

}  // namespace level_ui

void ClearOfMarks::awake() {
  if (auto* rt = gameObject() ? gameObject()->getComponent<eng::RectTransform>() : nullptr) home_ = rt->anchoredPosition;
}

void ClearOfMarks::update() {
  eng::GameObject* self = gameObject();
  auto* rt = self ? self->getComponent<eng::RectTransform>() : nullptr;
  eng::Camera* camera = eng::Camera::main();
  if (!rt || !self->parent() || !camera) return;
  // On its way out (its group takes no touches) the frame stays where it
  // stood, also when the restarted level has taken its marks away.
  const auto* group = self->parent()->getComponent<eng::CanvasGroup>();
  if (group && !group->blocksRaycasts) return;
  // Everything in the panel's canvas units, about its pivot.
  eng::UiFrame panel = eng::frameOf(*self->parent());
  if (panel.scale <= 0.f) return;
  auto local = [&](eng::Vec3 screen) { return (screen.xy() - panel.origin) * (1.f / panel.scale); };

  rt->anchoredPosition = home_;
  // The frame at its full size, whatever its pop-in's scale.
  eng::UiFrame frame = eng::frameOf(*self);
  eng::Vec2 pivot = local(eng::Vec3(frame.origin));
  level_ui::Span across{pivot.x + frame.min.x, pivot.x + frame.max.x};
  level_ui::Span tall{pivot.y + frame.min.y, pivot.y + frame.max.y};

  std::vector<level_ui::Span> marks;
  for (eng::GameObject* mark : eng::Objects::findWithTag(tag)) {
    const auto* sprite = mark->getComponent<eng::SpriteRenderer>();
    if (!sprite || !mark->activeInHierarchy()) continue;
    eng::Bounds b = sprite->bounds();
    eng::Vec2 lo = local(camera->worldToScreen(eng::Vec3(b.center - b.extents)));
    eng::Vec2 hi = local(camera->worldToScreen(eng::Vec3(b.center + b.extents)));
    // A mark beside the frame is in sight wherever the frame stands.
    if (level_ui::Span{lo.x, hi.x}.overlaps(across)) marks.push_back({lo.y, hi.y});
  }
  if (marks.empty()) return;
  float centre = (tall.lo + tall.hi) * 0.5f, half = (tall.hi - tall.lo) * 0.5f;
  level_ui::Span band{panel.min.y + insetBottom, panel.max.y - insetTop};
  rt->anchoredPosition.y += level_ui::clearCentre(centre, half, band, marks, gap) - centre;
}

void ClearOfMarks::bind() {
  eng::Registry::global()
      .add<ClearOfMarks>("ClearOfMarks")
      .field("tag", &ClearOfMarks::tag)
      .field("gap", &ClearOfMarks::gap)
      .field("insetTop", &ClearOfMarks::insetTop)
      .field("insetBottom", &ClearOfMarks::insetBottom);
}
