// A small particle emitter: bursts and/or a steady rate of coloured quads
// that fly out in random directions, fall with gravity and fade out.
// Simulated in game time; the random stream is seeded from the run's seed
// and the object's creation serial, so a run replays exactly.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace eng {

struct Particle {
  Vec2 position, velocity;  // world units, per second
  float age = 0, lifetime = 1, size = 0.1f;  // size: this frame's, startSize towards endSize
};

class ParticleSystem : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  float duration = 1.f;       // seconds of emission per cycle
  bool looping = false;
  float startLifetime = 1.f;  // seconds
  float startSpeed = 2.f;     // world units per second
  float startSize = 0.15f;    // world units
  float endSize = -1.f;       // size at the end of a particle's life; negative: startSize throughout
  Color startColor;
  int burstCount = 20;        // particles at the start of each cycle
  float rate = 0.f;           // particles per second during a cycle
  float gravity = 0.f;        // world units per second squared, downwards
  bool playOnAwake = false;
  bool fadeOut = true;        // alpha goes to 0 over each particle's life
  bool clearOnStop = false;   // stop() also takes away the particles already out
  int maxParticles = 1000;
  int sortingOrder = 0;
  SpriteRef sprite;           // none: flat squares

  void awake() override;

  void Play() { play(); }
  void Stop() { stop(); }
  void play();
  // Stops emitting; particles already out live their life (or go at once
  // with clearOnStop). isPlaying() reads false at once.
  void stop();
  bool isPlaying() const { return playing_; }
  float configuredDuration() const { return duration; }

  // Advances the simulation by dt seconds of game time.
  void simulate(float dt);
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void emit(int n);
  float random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDue_ = false;
  float cycleTime_ = 0, rateCarry_ = 0;
  bool seeded_ = false;
  uint64_t rng_ = 0;
};

}  // namespace eng
