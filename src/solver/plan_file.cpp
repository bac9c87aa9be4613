#include "solver/plan_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/content/content_json.h"
#include "engine/content/errors.h"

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

std::string planName(const std::string& levelFile, const std::string& contentDir) {
  namespace fs = std::filesystem;
  const fs::path inside = fs::path(levelFile).lexically_normal().lexically_relative(
      (fs::path(contentDir) / "levels").lexically_normal());
  if (inside.empty() || *inside.begin() == "..") return fs::path(levelFile).filename().string();
  return inside.generic_string();
}

namespace {

json point(Vec2 p) { return json::array({p.x, p.y}); }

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

namespace {

// Reads one plan entry, naming the JSON path of whatever does not fit.
class EntryReader {
 public:
  EntryReader(const std::string& fileName, std::string at) : file_(fileName), at_(std::move(at)) {}

  CachedPlan read(const json& entry) const {
    CachedPlan plan;
    plan.digest = member(entry, "", "digest", json::value_t::string).get<std::string>();
    const json& balls = member(entry, "", "balls", json::value_t::array);
    for (size_t i = 0; i < balls.size(); ++i) {
      const std::string b = "/balls/" + std::to_string(i);
      expect(balls[i], b, json::value_t::object, "an object");
      BallPlan bp;
      const json& ball = member(balls[i], b, "ball", json::value_t::number_integer);
      if (!ball.is_number_integer()) fail(b + "/ball", "not a whole number");
      bp.ball = ball.get<long long>() < 0 || ball.get<long long>() > 1000 ? -1 : ball.get<int>();
      if (bp.ball < 0) fail(b + "/ball", "ball " + ball.dump() + " is out of range");
      const json& finger = member(balls[i], b, "finger", json::value_t::array);
      for (size_t k = 0; k < finger.size(); ++k) bp.finger.push_back(point(finger[k], b + "/finger/" + std::to_string(k)));
      bp.spot = point(member(balls[i], b, "spot", json::value_t::array), b + "/spot");
      plan.balls.push_back(std::move(bp));
    }
    return plan;
  }

 private:
  const std::string& file_;
  std::string at_;

  [[noreturn]] void fail(const std::string& path, const std::string& why) const {
    throw eng::ContentError(file_, at_ + path, why);
  }
  void expect(const json& j, const std::string& path, json::value_t type, const char* what) const {
    const bool ok = type == json::value_t::number_integer ? j.is_number() : j.type() == type;
    if (!ok) fail(path, std::string("expected ") + what);
  }
  const json& member(const json& obj, const std::string& path, const char* key, json::value_t type) const {
    auto it = obj.find(key);
    if (it == obj.end()) fail(path, std::string("missing \"") + key + "\"");
    expect(*it, path + "/" + key, type,
           type == json::value_t::string  ? "a string"
           : type == json::value_t::array ? "an array"
                                          : "a number");
    return *it;
  }
  Vec2 point(const json& j, const std::string& path) const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) fail(path, "a point is [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
  }
};

}  // namespace

PlanFile readPlanFile(const std::string& path, const std::string& fileName) {
  PlanFile out;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return out;
  json j = eng::readContentJson(path, fileName);
  if (!j.is_object()) throw eng::ContentError(fileName, "", "expected an object");
  auto levels = j.find("levels");
  if (levels == j.end()) throw eng::ContentError(fileName, "", "missing \"levels\"");
  if (!levels->is_object()) throw eng::ContentError(fileName, "/levels", "expected an object");
  for (const auto& [file, entry] : levels->items()) {
    const std::string at = "/levels/" + file;
    if (!entry.is_object()) throw eng::ContentError(fileName, at, "expected an object");
    out[file] = EntryReader(fileName, at).read(entry);
  }
  return out;
}

std::string planMisfit(const Solution& plan, const LevelModel& level) {
  const size_t balls = level.balls.size();
  if (plan.balls.size() != balls)
    return "/balls: " + std::to_string(plan.balls.size()) + " plans for a level of " + std::to_string(balls) + " balls";
  std::vector<bool> seen(balls, false);
  for (size_t i = 0; i < plan.balls.size(); ++i) {
    const BallPlan& b = plan.balls[i];
    const std::string at = "/balls/" + std::to_string(i);
    if (b.ball < 0 || static_cast<size_t>(b.ball) >= balls)
      return at + "/ball: ball " + std::to_string(b.ball) + " is not in the level (it has " + std::to_string(balls) + ")";
    if (seen[static_cast<size_t>(b.ball)]) return at + "/ball: ball " + std::to_string(b.ball) + " is planned twice";
    seen[static_cast<size_t>(b.ball)] = true;
    if (b.finger.size() > kMaxPlanPoints)
      return at + "/finger: " + std::to_string(b.finger.size()) + " points, more than " + std::to_string(kMaxPlanPoints);
    for (size_t k = 0; k < b.finger.size(); ++k)
      if (!std::isfinite(b.finger[k].x) || !std::isfinite(b.finger[k].y))
        return at + "/finger/" + std::to_string(k) + ": not a finite point";
    if (!std::isfinite(b.spot.x) || !std::isfinite(b.spot.y)) return at + "/spot: not a finite point";
  }
  return {};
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
