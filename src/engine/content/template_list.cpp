#include "engine/content/template_list.h"

#include "engine/content/content_loader.h"

namespace eng {

TemplateList::TemplateList(std::vector<Template> ready) : ready_(std::move(ready)) {}

TemplateList::TemplateList(ContentLoader& loader, std::vector<std::string> files, ParseCtx from)
    : files_(std::make_shared<const Files>(Files{&loader, std::move(files), std::move(from)})) {}

size_t TemplateList::size() const { return files_ ? files_->names.size() : ready_.size(); }

Template TemplateList::operator[](size_t i) const {
  if (!files_) return ready_.at(i);
  // The loader keeps what it read: a template is read once.
  return files_->loader->templateFile(files_->names.at(i), files_->from);
}

}  // namespace eng
