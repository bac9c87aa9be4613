// A touch record as a field: read-only (the driver shows it; content never
// sets one).
#pragma once
#include "engine/content/field_codec.h"
#include "engine/input/input.h"

namespace eng {

template <>
struct FieldCodec<Touch> {
  static const char* kind() { return "touch"; }
  static Setter<Touch> parse(const nlohmann::json&, const ParseCtx& c) { c.fail("a touch is not set in content"); }
  static nlohmann::json write(const Touch& t) {
    static const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return {{"phase", phases[static_cast<int>(t.phase)]},
            {"position", {t.position.x, t.position.y}},
            {"deltaPosition", {t.deltaPosition.x, t.deltaPosition.y}}};
  }
};

}  // namespace eng
