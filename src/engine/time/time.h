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

  // The fixed step. What decides an outcome (motion, contacts, timers that
  // fail or win something) advances in steps of exactly this much game time,
  // as many per shown frame as the frame's game time holds, whatever the
  // display's rate: the same input gives the same result at 30, 60 or 144 Hz
  // and under any jitter. A frame that holds less than a step runs none; the
  // rest carries over to the next frame.
  static constexpr float kFixedStep = static_cast<float>(1.0 / 60.0);
  static float fixedDeltaTime() { return kFixedStep; }
  // Fixed steps run so far (the drive's clock).
  static long long fixedStepCount();
  // Real seconds until the next fixed step is due (kNever while time stands
  // still). A behaviour that moves in fixed steps asks for its frame with
  // wakeIn(untilFixedStep()) each frame while it moves.
  static double untilFixedStep();
  // How far the game time is into the next fixed step, 0 to 1: drawing
  // shows smoothly moving objects that far between their last two steps.
  static float stepFraction();

  void beginFrame(float realDt);
  // Within a fixed step, the step; otherwise the scaled frame time.
  float delta() const { return inFixed_ ? kFixedStep : realDt_ * scale_; }
  float realDelta() const { return realDt_; }
  float scale() const { return scale_; }
  void setScale(float s) { scale_ = s < 0.f ? 0.f : s; }
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  long long frames() const { return frames_; }
  // The earliest wakeIn of this frame (kNever when none).
  double wakeRequest() const { return wake_; }
  static constexpr double kNever = 1e30;

  // Fixed steps of this frame: true while another one is due (at most
  // `cap` a frame: after a stall the rest is dropped, the game slows down
  // instead of running away). The engine calls it; between two calls one
  // step runs, with delta() the step.
  bool beginFixedStep(int cap);
  void endFixedStep() { inFixed_ = false; }
  long long fixedSteps() const { return fixedSteps_; }
  double untilNextStep() const;
  float fraction() const;

  static Time* current();

 private:
  float realDt_ = 0.f;
  float scale_ = 1.f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  long long frames_ = 0;
  double wake_ = kNever;
  double fixedAcc_ = 0.0;  // game time not yet stepped
  long long fixedSteps_ = 0;
  int stepsThisFrame_ = 0;
  bool inFixed_ = false;
};

}  // namespace eng
