#include "level/level_rules.h"

#include "solver/level_reader.h"
#include "solver/level_validator.h"

void addLevelRulesCheck(eng::ContentLoader& loader) {
  std::string root = loader.root();
  loader.addTemplateCheck([root](const std::string& rel, const nlohmann::json& j, const eng::ParseCtx& ctx) {
    if (rel.rfind("levels/", 0) != 0) return;  // only level files
    tintrail::solver::LevelModel model;
    try {
      model = tintrail::solver::readLevelJson(j, rel, root);
    } catch (const eng::ContentError& e) {
      throw eng::ContentError(rel, e.path(), e.reason());
    }
    auto problems = tintrail::solver::validateLevel(model);
    if (!problems.empty()) ctx.fail("level rule " + problems.front().rule + ": " + problems.front().message);
  });
}
