// Knobs of the solver, with the safety margins it keeps.
#pragma once

namespace tintrail::solver {

struct SolveOptions {
  // Safety margins (world units).
  float ballMargin = 0.15f;    // balls keep centre distance >= rA + rB + this at every frame; covers
                               // a one-frame start skew (0.1 at 6 u/s) with 0.05 to spare
  float coinMargin = 0.05f;    // a ball passes a coin either over it or clear of it by this much
  float spotMargin = 0.05f;    // a ball comes near its own spot only on the final approach
  float pointMargin = 0.05f;   // finger points keep this clear of the colliders where no dot is laid
  float groundMargin = 0.35f;  // finger points keep this far inside the ground's edges
  float dotSpacing = 0.65f;    // consecutive finger points at least this far apart (the game needs > 0.6)
  float landingSlack = 1e-4f;  // landings this close to a frame boundary are moved off it
  float snap = 0.01f;          // finger points on this grid (one screen pixel at 1080 px / 10.8 units)

  // Shape of the routes tried.
  float dotStep = 0.8f;         // dots along straight runs about this far apart; 0 = dots only at bends
  float bendStep = 0.5f;        // grid of the single bends
  float loopStep = 0.7f;        // grid of the two-bend loops that make a ball wait near its start
  float loopRadius = 2.1f;      // how far from the start those loops reach
  float twoBendStep = 0.f;      // grid of general two-bend routes; 0 = off (they are many)
  float maxExtraLength = 14.f;  // routes longer than the straight line by more than this are not tried

  // What "best" means: total driven length, minus this much per coin taken.
  float coinBonus = 0.f;
  // Stop at the first safe plan instead of searching on for the shortest
  // (a hint wants a safe plan quickly, not the shortest one).
  bool firstPlan = false;

  // Limits: the search stops at whichever comes first and says so.
  double timeLimitSeconds = 5.0;
  long long maxChecks = 3'000'000;  // pair checks; keeps results the same from machine to machine
  // Pair lookups, the remembered ones included (0 = no limit): bounds the
  // time of a search that revisits known pairs without the clock.
  long long maxLookups = 0;
};

}  // namespace tintrail::solver
