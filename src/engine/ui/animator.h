// Named triggers that each play a small keyframed clip of uniform scale,
// alpha (of the whole subtree, like a group alpha) and position offset
// (canvas units, added to the rectangle's anchored position).
//
// Content:
//   {"type": "Animator", "clips": {
//      "goLeft": [{"time": 0, "offset": [1080, 0]}, {"time": 0.35, "offset": [0, 0]}],
//      "pulse":  [{"time": 0, "scale": 1}, {"time": 0.1, "scale": 1.2}, {"time": 0.2, "scale": 1}]}}
// Each key has a time (seconds, not decreasing) and any of scale, alpha,
// offset; a property is animated only when some key gives it, linearly
// between the keys that do. Values hold at the last key when a clip ends.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

struct AnimKey {
  float time = 0;
  std::optional<float> scale, alpha;
  std::optional<Vec2> offset;
};

struct AnimClip {
  std::vector<AnimKey> keys;
  float length() const { return keys.empty() ? 0.f : keys.back().time; }
};

struct AnimClipTable {
  std::map<std::string, AnimClip> clips;
};

template <>
struct FieldCodec<AnimClipTable> {
  static const char* kind() { return "animation clips"; }
  static Setter<AnimClipTable> parse(const nlohmann::json& j, const ParseCtx& c);
  static nlohmann::json write(const AnimClipTable& t);
};

class Animator : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  AnimClipTable clips;
  bool unscaledTime = false;  // run clips in real time instead of game time

  // Plays the clip of that name from its start (restarting it if it runs).
  // An unknown name is logged and ignored.
  void setTrigger(const std::string& name);
  // Advances the running clip and writes its values.
  void advance(float dt);

  const std::string& currentClip() const { return current_; }
  bool playing() const { return playing_; }
  // Alpha the clip gives the subtree (1 when no clip animates alpha).
  float alpha() const { return alpha_; }

 private:
  void apply();
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
  float alpha_ = 1.f;
};

}  // namespace eng
