#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/content/type_builder.h"
#include "engine/core/object.h"

namespace eng {

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  if (!seeded_) {
    // splitmix64 of (seed, serial): independent, repeatable streams.
    uint64_t serial = gameObject() ? gameObject()->serial() : 0;
    rng_ = App::seedValue() * 0x9E3779B97F4A7C15ull ^ (serial + 0x632BE59BD9B4E019ull);
    seeded_ = true;
  }
  playing_ = emitting_ = burstDue_ = true;
  cycleTime_ = rateCarry_ = 0;
}

void ParticleSystem::stop() {
  playing_ = emitting_ = burstDue_ = false;
  if (clearOnStop) particles_.clear();
}

float ParticleSystem::random01() {
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::emit(int n) {
  Vec2 at = gameObject() ? gameObject()->position().xy() : Vec2{};
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float angle = random01() * 6.2831853f;
    float speed = startSpeed * (0.5f + 0.5f * random01());
    Particle p;
    p.position = at;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.lifetime = std::max(0.01f, startLifetime * (0.75f + 0.25f * random01()));
    p.size = startSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0) dt = 0;
  if (emitting_) {
    if (burstDue_) {
      emit(burstCount);
      burstDue_ = false;
    }
    if (rate > 0.f) {
      float left = std::max(0.f, std::min(dt, duration - cycleTime_));
      // Held below the cap so a huge rate cannot overflow the count.
      rateCarry_ = std::min(rateCarry_ + rate * (looping ? dt : left), static_cast<float>(std::max(maxParticles, 0)) + 1.f);
      int n = static_cast<int>(rateCarry_);
      rateCarry_ -= static_cast<float>(n);
      emit(n);
    }
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
      if (looping) {
        // One new cycle per frame at most, so a zero duration cannot spin.
        cycleTime_ = duration > 0 ? std::fmod(cycleTime_, duration) : 0.f;
        burstDue_ = true;
      } else {
        emitting_ = false;
      }
    }
  }
  for (Particle& p : particles_) {
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.age += dt;
    if (endSize >= 0.f) p.size = startSize + (endSize - startSize) * std::min(1.f, p.age / p.lifetime);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // A finished, non-looping emitter stops playing once its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::bind() {
  Registry::global()
      .add<ParticleSystem>("ParticleSystem")
      .field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("rate", &ParticleSystem::rate)
      .field("gravity", &ParticleSystem::gravity)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("fadeOut", &ParticleSystem::fadeOut)
      .field("clearOnStop", &ParticleSystem::clearOnStop)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("sortingOrder", &ParticleSystem::sortingOrder)
      .field("sprite", &ParticleSystem::sprite)
      .op("Play", &ParticleSystem::Play)
      .op("Stop", &ParticleSystem::Stop);
}

}  // namespace eng
