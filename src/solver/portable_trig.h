// Sine and cosine of an angle in degrees with + − × ÷ only: the same bits on
// every build. The platform's sin and cos may differ in the last bit from
// library to library (glibc's and the browser build's), and a moving
// piece's pose decides whether a generated level is proven.
#pragma once

namespace tintrail::solver {

struct SinCos {
  float sin = 0.f;
  float cos = 1.f;
};

// Exact at every multiple of 90 degrees (sin 180 is 0, not a rounding of
// π); elsewhere within one float step of the true value. Not finite in,
// not a number out.
SinCos sinCosDegrees(float degrees);

// v turned anticlockwise by `degrees`.
template <class V>
V turned(V v, float degrees) {
  const SinCos t = sinCosDegrees(degrees);
  return {v.x * t.cos - v.y * t.sin, v.x * t.sin + v.y * t.cos};
}

}  // namespace tintrail::solver
