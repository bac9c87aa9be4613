// A bar or block on a fixed track: back and forth along `travel` from where
// it stands, or turning about `pivot` (from its start position) at `speed`
// (units or degrees per second; negative turns clockwise). It stands at its
// start, drawn with its track and an arrow for its way, until the drive
// starts, then moves at every fixed step, so every run is the same. A ball
// that touches it fails the level like a ball contact.
#pragma once
#include "engine/content/blueprint.h"
#include "engine/content/field_codec.h"
#include "engine/core/component.h"
#include "solver/pieces.h"

class Sweeper : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  enum class Track { Line, Turn };
  Track track = Track::Line;
  eng::Vec2 travel;
  eng::Vec2 pivot;
  float speed = 1.f;
  eng::Template track_prefab;  // the drawn line track, stretched to fit
  eng::Template ring_prefab;   // the drawn round track, sized to fit
  eng::Template arrow_prefab;  // which way it sets off

  tintrail::solver::SweeperModel model() const;  // at its start pose
  // The drive has started: every sweeper of the world sets off (again: no change).
  static void startAll();

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void drawTrack();
  eng::Vec2 start_;
  float startAngle_ = 0.f;
  bool moving_ = false;
  int step_ = 0;
  int run_ = 0;
};

inline constexpr std::array<const char*, 2> kSweeperTrackNames{"Line", "Turn"};
template <>
struct eng::EnumNames<Sweeper::Track> {
  static constexpr const std::array<const char*, 2>& names = kSweeperTrackNames;
};
