// Sound clips from content: WAV files, checked when the content is read.
#pragma once
#include <memory>
#include <string>

#include "engine/content/field_codec.h"

namespace eng {

struct AudioClip {
  std::string path;  // relative to the content folder
  double seconds = 0;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

template <>
struct FieldCodec<AudioClipRef> {
  static const char* kind() { return "sound"; }
  static Setter<AudioClipRef> parse(const nlohmann::json& j, const ParseCtx& c);
  static nlohmann::json write(const AudioClipRef& v) { return v ? nlohmann::json(v->path) : nlohmann::json(nullptr); }
};

}  // namespace eng
