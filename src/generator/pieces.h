// The sizes and speed the generator lays levels out for. They are part of
// what a generator version means: a level made for these numbers is proven
// for them, so they are fixed here rather than read from the templates (a
// test checks that the templates still agree).
#pragma once

namespace tintrail::generator {

struct Pieces {
  float ballRadius = 0.55f;  // prefabs/ball.json CircleCollider2D
  float spotRadius = 0.25f;  // prefabs/spot.json trigger
  float coinRadius = 0.3f;   // prefabs/coin.json trigger
  float speed = 6.f;         // world units per second
  float frameTime = static_cast<float>(1.0 / 60.0);
};

}  // namespace tintrail::generator
