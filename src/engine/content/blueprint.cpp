#include "engine/content/blueprint.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/app/log.h"
#include "engine/content/content_loader.h"
#include "engine/content/field_codec.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

namespace {
const std::set<std::string> kObjectKeys = {"name", "tag", "active", "position", "rotation",
                                           "scale", "components", "children", "idea", "comment",
                                           "prefab", "set"};

// "enabled": false ships a component switched off (it gets its creation
// step, and its first frame once something enables it).
bool parseEnabled(const ComponentBlueprint& cb, const std::string& key, const nlohmann::json& v, const ParseCtx& c,
                  std::vector<std::function<void(Component&, const LinkCtx&)>>& setters) {
  if (key != "enabled" || cb.type->field("enabled")) return false;
  if (!v.is_boolean()) c.at(key).fail("expected true or false");
  bool on = v.get<bool>();
  setters.push_back([on](Component& comp, const LinkCtx&) { comp.setEnabled(on); });
  return true;
}

ComponentBlueprint parseComponent(const nlohmann::json& j, const ParseCtx& c) {
  if (!j.is_object()) c.fail("expected a component object");
  if (!j.contains("type") || !j["type"].is_string()) c.at("type").fail("expected the component's type name");
  std::string typeName = j["type"].get<std::string>();
  const ComponentType* type = Registry::global().find(typeName);
  if (!type) c.at("type").fail("unknown component \"" + typeName + "\"");
  ComponentBlueprint cb;
  cb.type = type;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type" || it.key() == "comment") continue;
    if (parseEnabled(cb, it.key(), it.value(), c, cb.setters)) continue;
    const FieldDesc* f = type->field(it.key());
    if (!f) c.at(it.key()).fail("unknown field of " + typeName);
    cb.setters.push_back(f->parse(it.value(), c.at(it.key())));
  }
  return cb;
}

// Finds the blueprint at a relative path under `root` ("" or "." is root).
const ObjectBlueprint* findIn(const ObjectBlueprint* root, const std::string& rel) {
  if (rel.empty() || rel == ".") return root;
  size_t slash = rel.find('/');
  std::string head = rel.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : rel.substr(slash + 1);
  if (head == ".") return findIn(root, rest);
  for (auto& ch : root->children)
    if (ch->name == head)
      if (auto* f = findIn(ch.get(), rest)) return f;
  return nullptr;
}

bool hasComponent(const ObjectBlueprint* o, const std::string& typeName) {
  for (auto& c : o->components)
    if (c.type && c.type->name == typeName) return true;
  return false;
}

struct Built {
  Component* component;
  const ComponentBlueprint* bp;
  GameObject* unitRoot;  // relative references resolve from here
};

GameObject* build(World& world, const ObjectBlueprint& bp, GameObject* parent, std::vector<Built>& out,
                  GameObject* unitRoot) {
  GameObject* o = world.createObject(bp.name, parent);
  o->tag = bp.tag;
  o->setActive(bp.active);
  o->localPosition = bp.position;
  o->localRotation = bp.rotation;
  o->localScale = bp.scale;
  if (bp.unitRoot || !unitRoot) unitRoot = o;
  for (auto& cb : bp.components) {
    Component* c = o->addComponent(cb.type->create(), cb.type);
    out.push_back({c, &cb, unitRoot});
  }
  for (auto& ch : bp.children) build(world, *ch, o, out, unitRoot);
  return o;
}
}  // namespace

std::shared_ptr<ObjectBlueprint> parseObject(const nlohmann::json& j, const ParseCtx& c) {
  if (!j.is_object()) c.fail("expected an object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!kObjectKeys.count(it.key())) c.at(it.key()).fail("unknown key");
  std::shared_ptr<ObjectBlueprint> bp;
  if (j.contains("prefab")) {
    if (!j["prefab"].is_string()) c.at("prefab").fail("expected a template file path");
    if (!c.hasLoader()) c.at("prefab").fail("templates need a content folder");
    Template base = c.loader().templateFile(j["prefab"].get<std::string>(), c.at("prefab"));
    bp = std::make_shared<ObjectBlueprint>(*base);
    bp->unitRoot = true;
  } else {
    bp = std::make_shared<ObjectBlueprint>();
    bp->file = c.file();
    if (j.contains("set")) c.at("set").fail("\"set\" needs a \"prefab\"");
  }
  auto str = [&](const char* key, std::string& dst) {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) c.at(key).fail("expected a string");
    dst = j[key].get<std::string>();
  };
  str("name", bp->name);
  str("tag", bp->tag);
  if (bp->name.empty() || bp->name.find('/') != std::string::npos) c.at("name").fail("a name must be non-empty and have no '/'");
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) c.at("active").fail("expected true or false");
    bp->active = j["active"].get<bool>();
  }
  if (j.contains("position")) bp->position = parseVecJson(j["position"], c.at("position"), true);
  auto num = [&](const char* key, float& dst) {
    if (!j.contains(key)) return;
    if (!j[key].is_number()) c.at(key).fail("expected a number");
    double d = j[key].get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) c.at(key).fail("number out of range");
    dst = static_cast<float>(d);
  };
  num("rotation", bp->rotation);
  num("scale", bp->scale);
  if (j.contains("components")) {
    const auto& comps = j["components"];
    if (!comps.is_array()) c.at("components").fail("expected an array");
    for (size_t i = 0; i < comps.size(); ++i) bp->components.push_back(parseComponent(comps[i], c.at("components").at(i)));
  }
  if (j.contains("set")) {
    const auto& sets = j["set"];
    if (!sets.is_object()) c.at("set").fail("expected {\"Component\": {\"field\": value}}");
    for (auto it = sets.begin(); it != sets.end(); ++it) {
      ParseCtx cs = c.at("set").at(it.key());
      ComponentBlueprint* target = nullptr;
      for (auto& cb : bp->components)
        if (cb.type->name == it.key()) {
          target = &cb;
          break;
        }
      if (!target) cs.fail("the template has no " + it.key());
      if (!it.value().is_object()) cs.fail("expected {\"field\": value}");
      for (auto f = it.value().begin(); f != it.value().end(); ++f) {
        if (parseEnabled(*target, f.key(), f.value(), cs, target->setters)) continue;
        const FieldDesc* fd = target->type->field(f.key());
        if (!fd) cs.at(f.key()).fail("unknown field of " + it.key());
        target->setters.push_back(fd->parse(f.value(), cs.at(f.key())));
      }
    }
  }
  if (j.contains("children")) {
    const auto& kids = j["children"];
    if (!kids.is_array()) c.at("children").fail("expected an array");
    for (size_t i = 0; i < kids.size(); ++i) bp->children.push_back(parseObject(kids[i], c.at("children").at(i)));
  }
  return bp;
}

void checkRefs(const RefNotes& notes, const ObjectBlueprint* root,
               const std::vector<std::shared_ptr<ObjectBlueprint>>* sceneRoots) {
  for (const auto& r : notes.refs) {
    const ObjectBlueprint* found = nullptr;
    if (!r.target.empty() && r.target[0] == '/') {
      if (!sceneRoots) continue;  // a template's scene path resolves when it is built
      std::string rest = r.target.substr(1);
      size_t slash = rest.find('/');
      std::string head = rest.substr(0, slash);
      std::string tail = slash == std::string::npos ? "" : rest.substr(slash + 1);
      for (auto& sr : *sceneRoots)
        if (sr->name == head && (found = findIn(sr.get(), tail))) break;
    } else if (root) {
      found = findIn(root, r.target);
    }
    if (!found) throw ContentError(r.file, r.path, "no object at \"" + r.target + "\"");
    if (!r.typeName.empty() && !hasComponent(found, r.typeName))
      throw ContentError(r.file, r.path, "object \"" + r.target + "\" has no " + r.typeName);
  }
}

std::vector<GameObject*> instantiateAll(World& world, const std::vector<Template>& roots, GameObject* parent) {
  std::vector<Built> built;
  std::vector<GameObject*> made;
  std::vector<size_t> starts;
  world.beginBuild();
  for (auto& bp : roots) {
    starts.push_back(built.size());
    made.push_back(build(world, *bp, parent, built, nullptr));
  }
  starts.push_back(built.size());
  world.endBuild();
  // Fields of each tree resolve relative paths against that tree's root.
  for (size_t r = 0; r < roots.size(); ++r)
    for (size_t k = starts[r]; k < starts[r + 1]; ++k) {
      LinkCtx link(world, built[k].unitRoot, roots[r]->file);
      for (auto& set : built[k].bp->setters) set(*built[k].component, link);
    }
  for (GameObject* o : made) world.awakeTree(o);
  return made;
}

GameObject* instantiate(World& world, const Template& bp, GameObject* parent) {
  if (!bp) return nullptr;
  return instantiateAll(world, {bp}, parent).front();
}

GameObject* instantiateAt(World& world, const Template& bp, Vec3 position, GameObject* parent) {
  if (!bp) return nullptr;
  auto copy = std::make_shared<ObjectBlueprint>(*bp);
  copy->position = position;
  return instantiate(world, copy, parent);
}

namespace {
Template parseTemplate(const nlohmann::json& j, const ParseCtx& c) {
  Template t;
  if (j.is_null()) return t;
  if (j.is_string()) {
    if (!c.hasLoader()) c.fail("template files need a content folder");
    t = c.loader().templateFile(j.get<std::string>(), c);
  } else if (j.is_object()) {
    ParseCtx unit = c.newUnit(c.file(), c.path());
    auto bp = parseObject(j, unit);
    checkRefs(*unit.notes(), bp.get(), nullptr);
    t = bp;
  } else {
    c.fail("expected a template object or a file path");
  }
  return t;
}
}  // namespace

Setter<Template> FieldCodec<Template>::parse(const nlohmann::json& j, const ParseCtx& c) {
  return assign(parseTemplate(j, c));
}

nlohmann::json FieldCodec<Template>::write(const Template& t) {
  if (!t) return nullptr;
  return nlohmann::json{{"template", t->name}, {"file", t->file}};
}

Setter<TemplateList> FieldCodec<TemplateList>::parse(const nlohmann::json& j, const ParseCtx& c) {
  std::vector<Template> list;
  if (j.is_string() && !j.get<std::string>().empty() && j.get<std::string>().back() == '/') {
    if (!c.hasLoader()) c.fail("template folders need a content folder");
    std::vector<std::string> files = c.loader().jsonFilesIn(j.get<std::string>(), c);
    if (files.empty()) c.fail("no .json files in " + j.get<std::string>());
    return assign(TemplateList(c.loader(), std::move(files), c));
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) {
      list.push_back(parseTemplate(j[i], c.at(i)));
    }
  } else {
    c.fail("expected an array of templates or a folder name ending in '/'");
  }
  return assign(TemplateList(std::move(list)));
}

nlohmann::json FieldCodec<TemplateList>::write(const TemplateList& v) {
  nlohmann::json a = nlohmann::json::array();
  for (size_t i = 0; i < v.size(); ++i) a.push_back(FieldCodec<Template>::write(v[i]));
  return a;
}

}  // namespace eng
