// Tweens of UI values, each starting from the value its target holds now,
// with the default ease-out, in game time or real (unscaled) time, and an
// optional completion. A tween dies with its target. Each returns the tween
// id (0 when there is no target or no tween manager).
//
// popIn / popOut: the shared panel animation. A panel carries a CanvasGroup
// (opacity of the whole panel) and its first child is its visible frame.
// Pop-in activates the panel and starts, together, the group alpha to 1 and
// the frame's uniform scale to 1 over 0.5 s; pop-out runs both towards 0.
// A pop shows its first step (1/60 s of it) in the frame that starts it, so
// the frame answering a tap already shows the panel coming or going.
// The completion action is attached to the scale tween. Pop-out also stops
// the group blocking raycasts at once (pop-in gives that back), so a panel
// fading away never answers a touch meant for what lies under it. A new pop on a
// panel replaces one still running on it (its completion is dropped), so a
// close started during an opening cannot be undone by the opening's end.
#pragma once
#include <functional>

namespace eng {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;

using TweenDone = std::function<void()>;

int tweenGroupAlpha(CanvasGroup* g, float to, float duration, bool realtime, TweenDone done = {});
int tweenImageAlpha(Image* img, float to, float duration, bool realtime, TweenDone done = {});
int tweenScale(GameObject* o, float to, float duration, bool realtime, TweenDone done = {});
int tweenPivotX(RectTransform* rt, float to, float duration, bool realtime, TweenDone done = {});
int tweenPivotY(RectTransform* rt, float to, float duration, bool realtime, TweenDone done = {});

enum class PopEnd { None, Deactivate, SetTimeScaleZero };

constexpr float kPopDuration = 0.5f;
constexpr float kPopFirstStep = 1.f / 60.f;

void popIn(GameObject* panel, bool realtime, PopEnd end = PopEnd::None);
void popOut(GameObject* panel, bool realtime, PopEnd end = PopEnd::Deactivate);

}  // namespace eng
