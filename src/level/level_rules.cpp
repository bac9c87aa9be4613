#include "level/level_rules.h"

#include "solver/level_reader.h"
#include "solver/level_validator.h"

void addLevelRulesCheck(eng::ContentLoader& loader) {
  std::string root = loader.root();
  loader.addTemplateCheck([root](const std::string& rel, const nlohmann::json& j, const eng::ParseCtx& ctx) {
    if (rel.rfind("levels/", 0) != 0) return;  // only level files
    // A fault is reported against the file that holds it: the level, or a
    // template the level uses.
    tintrail::solver::LevelModel model = tintrail::solver::readLevelJson(j, rel, root);
    auto problems = tintrail::solver::validateLevel(model);
    if (!problems.empty()) ctx.fail("level rule " + problems.front().rule + ": " + problems.front().message);
  });
}
