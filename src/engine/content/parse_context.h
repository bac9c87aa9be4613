// Contexts used while reading content (ParseCtx: where we are in which file)
// and while wiring a freshly built object tree (LinkCtx: resolve paths).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/errors.h"

namespace eng {

class ContentLoader;
class GameObject;
class World;

// Object references noted while reading one unit (a scene or a template),
// checked against that unit's tree once it is read.
struct NotedRef {
  std::string target;    // as written
  std::string typeName;  // component the target must carry ("" for any)
  std::string file, path;
};
struct RefNotes {
  std::vector<NotedRef> refs;
};

class ParseCtx {
 public:
  ParseCtx(ContentLoader* loader, std::string file, std::string path, std::shared_ptr<RefNotes> notes)
      : loader_(loader), file_(std::move(file)), path_(std::move(path)), notes_(std::move(notes)) {}

  [[noreturn]] void fail(const std::string& reason) const { throw ContentError(file_, path_, reason); }
  ParseCtx at(const std::string& key) const { return {loader_, file_, path_ + "/" + key, notes_}; }
  ParseCtx at(size_t index) const { return at(std::to_string(index)); }
  // A context for a new unit (an inline or file template) with its own notes.
  ParseCtx newUnit(std::string file, std::string path) const {
    return {loader_, std::move(file), std::move(path), std::make_shared<RefNotes>()};
  }

  void noteRef(const std::string& target, const std::string& typeName) const {
    if (notes_) notes_->refs.push_back({target, typeName, file_, path_});
  }

  ContentLoader& loader() const { return *loader_; }
  bool hasLoader() const { return loader_ != nullptr; }
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::shared_ptr<RefNotes>& notes() const { return notes_; }

 private:
  ContentLoader* loader_;
  std::string file_, path_;
  std::shared_ptr<RefNotes> notes_;
};

class LinkCtx {
 public:
  LinkCtx(World& world, GameObject* root, std::string file) : world_(world), root_(root), file_(std::move(file)) {}
  // "/A/B" is a path from a scene root; anything else is relative to the
  // root of the tree being built ("." is that root). Logs and returns
  // nullptr when nothing is there.
  GameObject* resolve(const std::string& target) const;
  World& world() const { return world_; }

 private:
  World& world_;
  GameObject* root_;
  std::string file_;
};

}  // namespace eng
