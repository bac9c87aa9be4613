// tintrail-levels: checks, solves, generates and reports on the level files.
//
//   tintrail-levels check                 validate and solve every level, print a table
//   tintrail-levels solve FILE            the solution as JSON (per ball the finger points)
//   tintrail-levels simulate FILE DOTS    the drive of given paths as JSON (outcome, frame, what met)
//   tintrail-levels generate --seed S --difficulty D --out FILE
//   tintrail-levels report [--out docs/levels.md]
//   tintrail-levels export --out FILE     every level and its plan as JSON (for sheet.py)
//   tintrail-levels plans [--out FILE]    the plan cache the bot reads (content/level_plans.json):
//                                         every level, every pack, each plan safe and taking every coin
//   tintrail-levels band --band B --seeds N [--first S] [--version V] [--out DIR]   the in-game generator over N seeds
#include "build_info.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/exit_codes.h"
#include "band_survey.h"
#include "engine/content/content_json.h"
#include "generator.h"
#include "level_files.h"
#include "generator/level_writer.h"
#include "piece_layout.h"
#include "report.h"
#include "safe_coins.h"
#include "solver/level_reader.h"
#include "solver/plan_file.h"

using namespace tintrail;
using nlohmann::json;

namespace {

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    return false;
  }
  return true;
}

std::vector<levels::LevelRow> checkAll(const std::string& dir, const std::string& content, const solver::SolveOptions& o,
                                      std::vector<int>& missing) {
  std::vector<levels::LevelRow> rows;
  for (const auto& f : levels::listLevelFiles(dir, &missing)) rows.push_back(levels::checkLevel(f, content, o));
  return rows;
}

json modelJson(const solver::LevelModel& l) {
  auto pt = [](solver::Vec2 p) { return json::array({p.x, p.y}); };
  json j = {{"name", l.name}, {"idea", l.idea}};
  if (l.ground) j["ground"] = {{"center", pt(l.ground->center)}, {"size", pt(l.ground->size)}};
  j["balls"] = json::array();
  for (const auto& b : l.balls)
    j["balls"].push_back({{"name", b.name}, {"color", solver::colorName(b.color)}, {"position", pt(b.position)}, {"radius", b.radius}});
  j["spots"] = json::array();
  for (const auto& s : l.spots)
    j["spots"].push_back({{"name", s.name}, {"color", solver::colorName(s.color)}, {"position", pt(s.position)}, {"radius", s.radius}});
  j["coins"] = json::array();
  for (const auto& c : l.coins) j["coins"].push_back({{"name", c.name}, {"position", pt(c.position)}, {"radius", c.radius}});
  return j;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tintrail level tool: check, solve, generate and report on the levels"};
  app.require_subcommand(1);
  std::string content = TINTRAIL_SOURCE_CONTENT;
  std::string levelDir;
  solver::SolveOptions opt;
  app.add_option("--content", content, "content folder (templates)");
  app.add_option("--levels", levelDir, "folder of level_NN.json (default: CONTENT/levels)");
  app.add_option("--margin", opt.ballMargin, "extra centre distance kept between balls");
  app.add_option("--time-limit", opt.timeLimitSeconds, "seconds per level");
  app.add_option("--coin-bonus", opt.coinBonus, "length a coin is worth when choosing a plan");

  auto* check = app.add_subcommand("check", "validate and solve every level; exit 1 if any fails");
  auto* solve = app.add_subcommand("solve", "print the solution of one level as JSON");
  std::string file;
  solve->add_option("file", file, "level file")->required();
  auto* sim = app.add_subcommand("simulate", "drive the given paths and print how the drive ends as JSON");
  std::string dotsFile;
  sim->add_option("file", file, "level file")->required();
  sim->add_option("dots", dotsFile, "JSON: {\"balls\": [[[x, y], ...], ...]}, each ball's dots in turn order")->required();
  auto* gen = app.add_subcommand("generate", "propose a level and keep it if the solver proves it");
  levels::GenerateOptions go;
  std::string out;
  gen->add_option("--seed", go.seed)->required();
  gen->add_option("--difficulty", go.difficulty)->required();
  gen->add_option("--balls", go.balls, "number of balls (default: from the difficulty)");
  gen->add_option("--coins", go.coins, "number of coins (default: from the difficulty)");
  gen->add_option("--tries", go.tries);
  gen->add_option("--min-detours", go.minDetours, "keep only levels that need this many detours");
  gen->add_option("--name", go.name);
  gen->add_option("--piece", go.piece, "walls, sweepers, mud, boost, zones or gates")
      ->check([](const std::string& k) { return levels::knownPieceKind(k) ? std::string() : "unknown piece " + k; });
  gen->add_option("--pieces", go.pieces, "how many pieces (gates: one gate, and walls for the rest)");
  gen->add_option("--proof-margin", go.proofMargin, "with pieces: the ball and piece margin a plan must keep");
  gen->add_option("--proposal", go.proposal, "only this proposal of the seed's stream (0 is the first): proved or refused");
  gen->add_option("--out", out, "level file to write")->required();
  auto* rep = app.add_subcommand("report", "write docs/levels.md");
  std::string repOut = std::string(TINTRAIL_SOURCE_ROOT) + "/docs/levels.md";
  rep->add_option("--out", repOut);
  auto* exp = app.add_subcommand("export", "every level and its plan as JSON");
  std::string expOut;
  exp->add_option("--out", expOut)->required();

  auto* plans = app.add_subcommand("plans", "write the plan cache of every level file");
  std::string plansOut;
  plans->add_option("--out", plansOut, "default: CONTENT/level_plans.json");

  auto* survey = app.add_subcommand("band", "the game's generator over many seeds of one band: proven, difficulty, time");
  levels::SurveyOptions so;
  survey->add_option("--band", so.band)->required();
  survey->add_option("--version", so.version, "generator version (default: the newest)");
  survey->add_option("--seeds", so.seeds);
  survey->add_option("--first", so.firstSeed, "first seed");
  survey->add_option("--out", so.outDir, "folder to write the level files into");

  CLI11_PARSE(app, argc, argv);
  if (*survey) return levels::surveyBand(so) ? tintrail::exit_code::kDone : tintrail::exit_code::kFailed;
  if (levelDir.empty()) levelDir = content + "/levels";
  if (plansOut.empty()) plansOut = content + "/" + solver::kPlanFileName;

  if (*plans) {
    // Every plan is a safe one (the hint's margin between balls) that takes
    // every coin of its level, so a bot that plays it wins with all stars.
    solver::SolveOptions safe = opt;
    if (!app.get_option("--coin-bonus")->count()) safe.coinBonus = levels::kAllCoinsBonus;
    if (!app.get_option("--time-limit")->count()) safe.timeLimitSeconds = 1e9;  // the pair-check cap bounds it
    std::vector<std::string> dirs = {levelDir};
    for (const auto& [folder, title] : levels::piecePacks())
      if (std::filesystem::is_directory(levelDir + "/" + folder)) dirs.push_back(levelDir + "/" + folder);
    std::vector<int> missing;
    solver::PlanFile file;
    bool ok = true;
    for (const auto& dir : dirs) {
      std::vector<int> gaps;
      for (const auto& f : levels::listLevelFiles(dir, &gaps)) {
        std::ifstream in(f.path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string name = solver::planName(f.path, content);
        // The packs are proven at the hint's margin; the first pack's crowded
        // levels keep the bot's usual one.
        solver::SolveOptions o = safe;
        if (dir != levelDir) o.ballMargin = std::max(opt.ballMargin, levels::kSafeMargin);
        levels::LevelRow row = levels::checkLevel(f, content, o);
        if (!row.ok()) {
          std::fprintf(stderr, "%s: no plan keeps %.2f between balls, none written\n", name.c_str(), o.ballMargin);
          ok = false;
          continue;
        }
        if (row.solution.coins != static_cast<int>(row.level.coins.size())) {
          std::fprintf(stderr, "%s: the safe plan takes %d of %zu coins (re-place the others on its route)\n",
                       name.c_str(), row.solution.coins, row.level.coins.size());
          ok = false;
        }
        file[name] = {solver::fileDigest(bytes.str()), row.solution.balls};
      }
      missing.insert(missing.end(), gaps.begin(), gaps.end());
    }
    if (!writeText(plansOut, solver::planFileText(file))) return tintrail::exit_code::kNotWritten;
    std::printf("wrote %s (%zu plans)\n", plansOut.c_str(), file.size());
    return ok && missing.empty() ? tintrail::exit_code::kDone : tintrail::exit_code::kFailed;
  }

  if (*check || *rep || *exp) {
    std::vector<int> missing;
    auto rows = checkAll(levelDir, content, opt, missing);
    bool ok = missing.empty() && !rows.empty();
    for (const auto& r : rows) ok = ok && r.ok();
    if (*check) {
      std::cout << levels::tableText(rows);
      double total = 0;
      for (const auto& r : rows) total += r.solution.seconds;
      std::printf("%zu levels, %.2f s solving\n", rows.size(), total);
      for (int n : missing) std::printf("level %02d: no file\n", n);
      std::printf("check: %s\n", ok ? "all levels solved" : "FAILED");
      return ok ? tintrail::exit_code::kDone : tintrail::exit_code::kFailed;
    }
    if (*rep) {
      std::string text = levels::markdown(rows, opt);
      for (const auto& [folder, title] : levels::piecePacks()) {
        std::string dir = levelDir + "/" + folder;
        if (!std::filesystem::is_directory(dir)) continue;
        std::vector<int> gaps;
        auto packRows = checkAll(dir, content, opt, gaps);
        for (const auto& r : packRows) ok = ok && r.ok();
        text += levels::packMarkdown(title, folder, packRows);
      }
      text += levels::generatedLevelsSection();
      if (!writeText(repOut, text)) return tintrail::exit_code::kNotWritten;
      std::printf("wrote %s (%zu levels)\n", repOut.c_str(), rows.size());
      return ok ? tintrail::exit_code::kDone : tintrail::exit_code::kFailed;
    }
    json all = json::array();
    for (const auto& r : rows)
      all.push_back({{"number", r.number}, {"model", modelJson(r.level)}, {"solution", levels::solutionJson(r.level, r.solution)},
                     {"error", r.error}});
    if (!writeText(expOut, all.dump(1) + "\n")) return tintrail::exit_code::kNotWritten;
    return ok ? tintrail::exit_code::kDone : tintrail::exit_code::kFailed;
  }
  if (*sim) {
    solver::LevelModel lv;
    std::vector<std::vector<solver::Vec2>> dots;
    try {
      lv = solver::readLevelFile(file, content);
      json d = eng::readContentJson(dotsFile, dotsFile);
      for (const auto& ball : d.at("balls")) {
        dots.emplace_back();
        for (const auto& p : ball) dots.back().push_back({p.at(0).get<float>(), p.at(1).get<float>()});
      }
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return tintrail::exit_code::kContent;
    }
    solver::DriveResult r = solver::simulateDrive(lv, dots);
    json out = {{"won", r.won}, {"contact", r.contact}, {"frame", r.contact ? r.contactFrame : r.winFrame},
                {"piece", r.contactPiece}, {"contactA", r.contactA}, {"contactB", r.contactB},
                {"switchFrames", r.switchFrame}, {"coins", json::array()}};
    for (size_t c = 0; c < lv.coins.size(); ++c)
      out["coins"].push_back({{"name", lv.coins[c].name}, {"frame", r.coinFrame[c]}, {"ball", r.coinTakenBy[c]}});
    std::cout << out.dump() << "\n";
    return tintrail::exit_code::kDone;
  }
  if (*solve) {
    solver::LevelModel lv;
    try {
      lv = solver::readLevelFile(file, content);
    } catch (const solver::LevelFileError& e) {
      std::cerr << e.what() << "\n";
      return tintrail::exit_code::kContent;
    }
    auto sol = solver::solveLevel(lv, opt);
    std::cout << levels::solutionJson(lv, sol).dump(2) << "\n";
    return sol.solved ? tintrail::exit_code::kDone : tintrail::exit_code::kFailed;
  }
  if (*gen) {
    std::string why;
    std::optional<levels::Generated> g;
    try {
      g = levels::generateLevel(go, content, &why);
    } catch (const solver::LevelFileError& e) {
      std::cerr << e.what() << "\n";
      return tintrail::exit_code::kContent;
    }
    if (!g) {
      std::cerr << "generate: " << why << "\n";
      return tintrail::exit_code::kFailed;
    }
    if (!writeText(out, generator::levelFileText(g->level))) return tintrail::exit_code::kNotWritten;
    std::printf("wrote %s: %zu balls, %zu coins, difficulty %.1f (target %.1f), %d detours, %d tries, proposal %d\n",
                out.c_str(), g->level.balls.size(), g->level.coins.size(), g->solution.difficulty, go.difficulty,
                g->solution.detours, g->tries, g->proposal);
    return tintrail::exit_code::kDone;
  }
  return tintrail::exit_code::kUsage;
}
