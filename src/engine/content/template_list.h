// A list of templates whose files are read when first used. A field given
// as a folder of template files lists the folder at once and reads (and
// checks) each file only when its template is asked for: a scene with a
// long list (a pack's levels) opens without reading every file, and a bad
// file is the same content error, raised when it is first used.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/parse_context.h"

namespace eng {

struct ObjectBlueprint;
using Template = std::shared_ptr<const ObjectBlueprint>;  // blueprint.h

class TemplateList {
 public:
  TemplateList() = default;
  TemplateList(std::vector<Template> ready);  // NOLINT: a list read already
  // The template files `files` (relative to the loader's root), each read by
  // `loader` as templateFile does, errors reported from `from`.
  TemplateList(ContentLoader& loader, std::vector<std::string> files, ParseCtx from);

  size_t size() const;
  bool empty() const { return size() == 0; }
  // The i-th template (i < size()), read the first time; throws
  // ContentError when its file is refused.
  Template operator[](size_t i) const;

 private:
  struct Files {
    ContentLoader* loader;
    std::vector<std::string> names;
    ParseCtx from;
  };
  std::vector<Template> ready_;
  std::shared_ptr<const Files> files_;
};

}  // namespace eng
