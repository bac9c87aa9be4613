#include "solver/plan_file.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tintrail::solver {

using nlohmann::json;

std::string fileDigest(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

namespace {

json point(Vec2 p) { return json::array({p.x, p.y}); }

Vec2 readPoint(const json& j) {
  if (!j.is_array() || j.size() != 2) throw std::invalid_argument("a point is [x, y]");
  return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

json plansToJson(const PlanFile& plans) {
  json levels = json::object();
  for (const auto& [file, plan] : plans) {
    json balls = json::array();
    for (const BallPlan& b : plan.balls) {
      json finger = json::array();
      for (Vec2 p : b.finger) finger.push_back(point(p));
      balls.push_back({{"ball", b.ball}, {"finger", finger}, {"spot", point(b.spot)}});
    }
    levels[file] = {{"digest", plan.digest}, {"balls", balls}};
  }
  return {{"levels", levels}};
}

std::string planFileText(const PlanFile& plans) {
  json all = plansToJson(plans)["levels"];
  std::string out = "{\"levels\": {\n";
  size_t i = 0;
  for (const auto& [file, entry] : all.items())
    out += "  " + json(file).dump() + ": " + entry.dump() + (++i < all.size() ? ",\n" : "\n");
  return out + "}}\n";
}

PlanFile readPlanFile(const std::string& path) {
  PlanFile out;
  std::ifstream in(path, std::ios::binary);
  if (!in) return out;
  try {
    json j = json::parse(in);
    for (const auto& [file, entry] : j.at("levels").items()) {
      CachedPlan plan;
      plan.digest = entry.at("digest").get<std::string>();
      for (const json& b : entry.at("balls")) {
        BallPlan bp;
        bp.ball = b.at("ball").get<int>();
        for (const json& p : b.at("finger")) bp.finger.push_back(readPoint(p));
        bp.spot = readPoint(b.at("spot"));
        plan.balls.push_back(std::move(bp));
      }
      out[file] = std::move(plan);
    }
  } catch (const std::exception&) {
    return {};  // a damaged file is no cache at all
  }
  return out;
}

std::optional<Solution> cachedSolution(const PlanFile& plans, const std::string& fileName, const std::string& bytes) {
  auto it = plans.find(fileName);
  if (it == plans.end() || it->second.digest != fileDigest(bytes)) return std::nullopt;
  Solution s;
  s.solved = true;
  s.balls = it->second.balls;
  return s;
}

}  // namespace tintrail::solver
