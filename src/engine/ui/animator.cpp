#include "engine/ui/animator.h"

#include <cmath>

#include "engine/app/log.h"
#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

float readNumber(const nlohmann::json& j, const ParseCtx& c, double lo, double hi) {
  if (!j.is_number()) c.fail("expected a number");
  double d = j.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) c.fail("number out of range");
  return static_cast<float>(d);
}

AnimClip parseClip(const nlohmann::json& j, const ParseCtx& c) {
  if (!j.is_array() || j.empty()) c.fail("expected a non-empty array of keys");
  AnimClip clip;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& k = j[i];
    ParseCtx ck = c.at(i);
    if (!k.is_object()) ck.fail("expected a key object");
    AnimKey key;
    for (auto it = k.begin(); it != k.end(); ++it) {
      const std::string& n = it.key();
      if (n == "time")
        key.time = readNumber(*it, ck.at(n), 0.0, 3600.0);
      else if (n == "scale")
        key.scale = readNumber(*it, ck.at(n), -1e4, 1e4);
      else if (n == "alpha")
        key.alpha = readNumber(*it, ck.at(n), 0.0, 1.0);
      else if (n == "offset")
        key.offset = parseVecJson(*it, ck.at(n), false).xy();
      else
        ck.at(n).fail("unknown key of an animation key (time, scale, alpha, offset)");
    }
    if (!k.contains("time")) ck.fail("a key needs a \"time\"");
    if (!clip.keys.empty() && key.time < clip.keys.back().time) ck.at("time").fail("key times must not decrease");
    clip.keys.push_back(key);
  }
  return clip;
}

// Samples one property track; nullopt when no key sets it.
template <class T, class Get>
std::optional<T> sample(const AnimClip& clip, float t, Get get) {
  const AnimKey* prev = nullptr;
  for (const AnimKey& k : clip.keys) {
    const std::optional<T>& v = get(k);
    if (!v) continue;
    if (k.time >= t) {
      if (!prev || k.time <= prev->time) return *v;
      float f = (t - prev->time) / (k.time - prev->time);
      const T& a = *get(*prev);
      return a + (*v - a) * f;
    }
    prev = &k;
  }
  if (prev) return *get(*prev);
  return std::nullopt;
}

}  // namespace

Setter<AnimClipTable> FieldCodec<AnimClipTable>::parse(const nlohmann::json& j, const ParseCtx& c) {
  if (!j.is_object()) c.fail("expected an object of clips by trigger name");
  AnimClipTable t;
  for (auto it = j.begin(); it != j.end(); ++it) t.clips[it.key()] = parseClip(*it, c.at(it.key()));
  return assign(t);
}

nlohmann::json FieldCodec<AnimClipTable>::write(const AnimClipTable& t) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, clip] : t.clips) {
    nlohmann::json keys = nlohmann::json::array();
    for (auto& k : clip.keys) {
      nlohmann::json o = {{"time", k.time}};
      if (k.scale) o["scale"] = *k.scale;
      if (k.alpha) o["alpha"] = *k.alpha;
      if (k.offset) o["offset"] = {k.offset->x, k.offset->y};
      keys.push_back(o);
    }
    out[name] = keys;
  }
  return out;
}

void Animator::setTrigger(const std::string& name) {
  if (!clips.clips.count(name)) {
    Log::write("animator: no clip \"" + name + "\" on " + (gameObject() ? gameObject()->path() : std::string("?")));
    return;
  }
  current_ = name;
  time_ = 0;
  playing_ = true;
  apply();
}

void Animator::advance(float dt) {
  if (!playing_) return;
  time_ += dt > 0 ? dt : 0;
  apply();
  auto it = clips.clips.find(current_);
  if (it == clips.clips.end() || time_ >= it->second.length()) playing_ = false;
}

void Animator::apply() {
  auto it = clips.clips.find(current_);
  if (it == clips.clips.end() || !gameObject()) return;
  const AnimClip& clip = it->second;
  if (auto s = sample<float>(clip, time_, [](const AnimKey& k) -> const std::optional<float>& { return k.scale; }))
    gameObject()->localScale = *s;
  if (auto a = sample<float>(clip, time_, [](const AnimKey& k) -> const std::optional<float>& { return k.alpha; }))
    alpha_ = *a;
  if (auto o = sample<Vec2>(clip, time_, [](const AnimKey& k) -> const std::optional<Vec2>& { return k.offset; }))
    if (auto* rt = gameObject()->getComponent<RectTransform>()) rt->animOffset = *o;
}

void Animator::bind() {
  Registry::global()
      .add<Animator>("Animator")
      .field("clips", &Animator::clips)
      .field("unscaledTime", &Animator::unscaledTime);
}

}  // namespace eng
