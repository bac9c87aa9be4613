#include "engine/ui/ui_tweens.h"

#include "engine/core/object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

int startTween(const Tracked* target, float from, float to, float duration, bool realtime,
               std::function<void(float)> apply, TweenDone done) {
  TweenManager* tm = TweenManager::current();
  if (!tm || !target) return 0;
  TweenDesc d;
  d.from = from;
  d.to = to;
  d.duration = duration;
  d.realtime = realtime;
  d.apply = std::move(apply);
  d.onComplete = std::move(done);
  // The manager drops the tween once the target is gone, so the raw
  // pointers captured in `apply` are never used after that.
  return tm->start(target, std::move(d));
}

TweenDone completion(GameObject* panel, PopEnd end) {
  switch (end) {
    case PopEnd::Deactivate: {
      Ref<GameObject> p(panel);
      return [p] {
        if (GameObject* o = p.get()) o->setActive(false);
      };
    }
    case PopEnd::SetTimeScaleZero:
      return [] { Time::setTimeScale(0.f); };
    case PopEnd::None:
      break;
  }
  return {};
}

void pop(GameObject* panel, bool realtime, float to, PopEnd end) {
  if (!panel) return;
  TweenManager* tm = TweenManager::current();
  CanvasGroup* group = panel->getComponent<CanvasGroup>();
  GameObject* frame = panel->child(0);
  if (tm) {
    tm->killTarget(group);
    tm->killTarget(frame);
    tm->killTarget(panel);
  }
  // A panel on its way out takes no more touches: the one under it, or the
  // game, answers from the first frame of the pop-out.
  if (group) group->blocksRaycasts = to > 0.f;
  TweenDone done = completion(panel, end);
  // A tween counts from the frame after it starts, and a pop-in starts
  // invisible: left to the tweens, the frame that answers the tap would show
  // nothing and the panel would come a frame late. So the pop's first step
  // is set at once, and the tweens take the rest of the time from there.
  float step = kPopFirstStep * (realtime ? 1.f : Time::timeScale());
  float k = easeOut(step / kPopDuration);
  if (group) group->setAlpha(group->alpha + (to - group->alpha) * k);
  if (frame) frame->localScale += (to - frame->localScale) * k;
  float rest = kPopDuration - step;
  if (group) tweenGroupAlpha(group, to, rest, realtime, frame ? TweenDone{} : done);
  if (frame) {
    tweenScale(frame, to, rest, realtime, done);
  } else if (!group && done) {
    // Nothing to animate: the completion still comes after the same time.
    startTween(panel, 0, 1, rest, realtime, {}, done);
  }
}

}  // namespace

int tweenGroupAlpha(CanvasGroup* g, float to, float duration, bool realtime, TweenDone done) {
  if (!g) return 0;
  return startTween(g, g->alpha, to, duration, realtime, [g](float v) { g->setAlpha(v); }, std::move(done));
}

int tweenImageAlpha(Image* img, float to, float duration, bool realtime, TweenDone done) {
  if (!img) return 0;
  return startTween(img, img->color.a, to, duration, realtime, [img](float v) { img->color.a = v; }, std::move(done));
}

int tweenScale(GameObject* o, float to, float duration, bool realtime, TweenDone done) {
  if (!o) return 0;
  return startTween(o, o->localScale, to, duration, realtime, [o](float v) { o->localScale = v; }, std::move(done));
}

int tweenPivotX(RectTransform* rt, float to, float duration, bool realtime, TweenDone done) {
  if (!rt) return 0;
  return startTween(rt, rt->pivot.x, to, duration, realtime, [rt](float v) { rt->pivot.x = v; }, std::move(done));
}

int tweenPivotY(RectTransform* rt, float to, float duration, bool realtime, TweenDone done) {
  if (!rt) return 0;
  return startTween(rt, rt->pivot.y, to, duration, realtime, [rt](float v) { rt->pivot.y = v; }, std::move(done));
}

void popIn(GameObject* panel, bool realtime, PopEnd end) {
  if (panel) panel->setActive(true);
  pop(panel, realtime, 1.f, end);
}

void popOut(GameObject* panel, bool realtime, PopEnd end) { pop(panel, realtime, 0.f, end); }

}  // namespace eng
