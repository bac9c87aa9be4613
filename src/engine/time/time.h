// Frame clock: scaled (game) and real frame time, and the game time scale.
#pragma once

namespace eng {

class Time {
 public:
  // Static access for behaviours; acts on the current clock.
  static float deltaTime();          // scaled frame time in seconds
  static float unscaledDeltaTime();  // real frame time in seconds
  static float timeScale();
  static void setTimeScale(float s);
  static double time();              // scaled seconds since start
  static double realtime();          // real seconds since start
  static long long frameCount();
  // Asks for a frame within `realSeconds` even if nothing else is due (for
  // a behaviour that counts time in its every-frame step without showing
  // it). Holds for the current frame only: ask again each frame.
  static void wakeIn(double realSeconds);

  void beginFrame(float realDt);
  float delta() const { return realDt_ * scale_; }
  float realDelta() const { return realDt_; }
  float scale() const { return scale_; }
  void setScale(float s) { scale_ = s < 0.f ? 0.f : s; }
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  long long frames() const { return frames_; }
  // The earliest wakeIn of this frame (kNever when none).
  double wakeRequest() const { return wake_; }
  static constexpr double kNever = 1e30;

  static Time* current();

 private:
  float realDt_ = 0.f;
  float scale_ = 1.f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  long long frames_ = 0;
  double wake_ = kNever;
};

}  // namespace eng
