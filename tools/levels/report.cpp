#include "report.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "generator.h"
#include "generator/bands.h"
#include "generator/generator.h"
#include "solver/level_reader.h"
#include "solver/level_validator.h"

namespace tintrail::levels {

using nlohmann::json;

namespace {

std::string f1(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

json pt(solver::Vec2 p) { return json::array({std::round(p.x * 100.0) / 100.0, std::round(p.y * 100.0) / 100.0}); }

std::string reasonOf(const LevelRow& r) { return r.error.empty() ? r.solution.reason : r.error; }

std::string f2(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

}  // namespace

LevelRow checkLevel(const LevelFile& f, const std::string& contentDir, const solver::SolveOptions& opt) {
  LevelRow row;
  row.number = f.number;
  row.file = f.path;
  try {
    row.level = solver::readLevelFile(f.path, contentDir);
  } catch (const solver::LevelFileError& e) {
    row.error = e.what();
    return row;
  }
  row.solution = solver::solveLevel(row.level, opt);
  if (!row.solution.solved) row.error = "unsolvable: " + row.solution.reason;
  return row;
}

std::string tableText(const std::vector<LevelRow>& rows) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-5s %-5s %-5s %-7s %-7s %-7s %-6s %-6s %-8s\n", "level", "balls", "coins", "solved",
                "length", "detours", "taken", "diff", "ms");
  out += line;
  for (const auto& r : rows) {
    const auto& s = r.solution;
    std::snprintf(line, sizeof line, "%-5d %-5zu %-5zu %-7s %-7.1f %-7d %-6d %-6.1f %-8.1f%s%s\n", r.number,
                  r.level.balls.size(), r.level.coins.size(), r.ok() ? "yes" : "NO", s.totalLength, s.detours, s.coins,
                  s.difficulty, s.seconds * 1000.0, r.ok() ? (s.optimal ? "" : "  (best found)") : "  ",
                  r.ok() ? "" : reasonOf(r).c_str());
    out += line;
  }
  return out;
}

// How the game's own generator (src/generator/) makes and proves levels, with its bands.
std::string generatedLevelsSection() {
  std::string out =
      "\n## Generated levels\n\n"
      "Past the 49, the game makes levels itself (`src/generator/`, `generateLevel(LevelRecipe)`): a\n"
      "generator version, a band and a 32-bit seed name one level, and give the same level file, byte for\n"
      "byte, on every build. This build makes generator versions " + std::to_string(generator::kOldestGeneratorVersion) +
      " to " + std::to_string(generator::kGeneratorVersion) + ": version 1 lays no pieces, version 2\n"
      "lays the pieces of the packs in bands 3 to 5 (the table below); a level code names its version, so\n"
      "codes shared before version 2 still open the same level.\n\n"
      "**From routes.** A level is laid out route first. Each ball in turn gets a role: *free* (any start\n"
      "and spot), *detour* (its straight line is aimed at a point another ball's route passes at the same\n"
      "frame, so driving straight they touch; the route bends once, on the solver's 0.5 grid, round the\n"
      "meeting) or *timed crossing* (its straight line crosses another route 20 to 40 frames before or\n"
      "after that ball passes). Only then do its ball and spot stand at the route's ends, and coins go on\n"
      "the routes (mostly the detours). Every route is made with the solver's own `makeCandidate`, so it is\n"
      "drawable dot by dot, and keeps 0.5 units between balls (centre distance minus both radii) at every\n"
      "frame with every route laid before it. Balls and spots stand on a 0.5 grid, coins on a 0.25 grid, so\n"
      "the file's two decimals hold them exactly.\n\n"
      "**Pieces (version 2).** Then the band's pieces go where the laid plan already passes them with the\n"
      "margin (`src/generator/piece_layout.h`): a wall across the straight line of a ball whose route bends\n"
      "(or beside a route), its places scanned on a 0.25 grid and kept 0.7 from every laid leg; mud or\n"
      "boost over a stretch of a route; a gate across one ball's route, in a short barrier of walls grown as\n"
      "far as the routes allow, with its switch on another ball's route 14 to 30 frames from its start, the\n"
      "gate placed where that route comes at least 54 frames later (open after 30); a sweeper on a track\n"
      "across a route, or turning in place beside it, its phase and speed the first of a few that keep\n"
      "every laid drive and every parked ball 0.55 clear at every frame. After each piece the routes are\n"
      "made again with it and the whole plan checked (the level rules, 0.5 between balls and from every\n"
      "moving piece, each gate's ball pressing its switch); a piece that spoils it is taken back and another\n"
      "place drawn. The pieces' poses use the solver's own sine and cosine (`src/solver/portable_trig.h`:\n"
      "degrees reduced exactly, a double series rounded once), which the game's sweepers use too.\n\n"
      "**Proof.** A layout is offered only when: the level keeps the level rules; the plan it was laid out\n"
      "from, replayed by the solver's drive, wins with 0.5 clearance between balls and from every moving\n"
      "piece and takes every coin (so every coin is\n"
      "collectable by a safe plan); from band 2 up, every ball driven straight loses; the solver, from the\n"
      "level alone, finds a plan keeping 0.5 (the hint's widest margin) and a shortest plan whose difficulty\n"
      "reaches the band's floor. Otherwise the next layout is drawn from the same random stream. Searches\n"
      "are bounded by counts of pair checks and lookups, never by the clock; the generator's random numbers\n"
      "are its own (splitmix64, integers), directions are made unit with IEEE-exact operations, the solver's\n"
      "log2 is its own, and the solver and generator are built with `-ffp-contract=off`: nothing depends on\n"
      "the platform's maths library or on threads.\n\n"
      "**Level codes.** Every generated level has a code of ten characters from `2346789ACDEFHJKMNPRTWXY` (no\n"
      "two that are easily taken for each other): nine carry version, band and seed in base 23, the tenth\n"
      "makes the weighted sum 1·c1 + … + 10·c10 a multiple of 23, so one character changed or two\n"
      "neighbours swapped never reads as another level, and a dropped one breaks the length\n"
      "(`src/generator/level_code.h`). `tintrail --code CODE` opens the level; Next (or Skip after a\n"
      "loss) goes on to the next seed of its band, made ahead on a worker thread while the level is played.\n"
      "A generated win opens no pack level and moves no record. A mistyped or unknown code is refused with\n"
      "a message (exit 2).\n\n"
      "**The daily level.** One generated level a day, the same for every player: the day is the UTC date\n"
      "(UTC midnight starts it everywhere at once) from the game's wall clock (`--clock`, the driver's\n"
      "`clock` request), the band follows the week (2 on Monday and Tuesday, 3 on Wednesday and Thursday,\n"
      "4 on Friday and Saturday, 5 on Sunday) and the seed is the day number with the top bit set\n"
      "(`src/level_ui/daily.h`). The main menu's Daily button shows this month's calendar with the days won\n"
      "and the streak (days won in a row up to today, or up to yesterday while today is not over); a daily\n"
      "counts for its day when it was opened on that day (a level started before midnight and won after it\n"
      "counts). Days won are kept in the progress book (`progress.json`, section `dailies`). The dailies up\n"
      "to 2027-01-03 stay generator version 1 (the levels players won); from 2027-01-04 they are version 2.\n\n"
      "**Endless levels.** The pack list's Endless button, the ending's \"Endless levels\" and `tintrail --endless`\n"
      "open the player's endless run (`src/level_ui/endless.h`): one generated level after another, Next (or\n"
      "Skip after a loss) going on to the next. The band of the next level follows the player: one up after a\n"
      "level won at the first try, one down after a level that failed twice or more (won in the end or\n"
      "skipped), the same after a level that failed once; between 1 and 5, starting at 1. Level n of the run\n"
      "has the seed order(salt + n), where the salt is drawn once for the player and `order` is a one-to-one\n"
      "shuffle of the 31-bit numbers, so no level comes twice (whatever the band) and no level of the run is\n"
      "a daily. The run is kept in the progress book (section `endless`: salt, level, band, its fails so far,\n"
      "levels won, stars), written at every fail, win and skip: a run left or cut off goes on where it stood,\n"
      "the same level with the fails it had. Stars, coins and the hint work as in the packs; a level replayed\n"
      "after its win moves the run no further. The level that follows is made ahead on a worker thread, aimed\n"
      "again when a fail changes what follows (`src/level_ui/level_maker.h`).\n\n"
      "**Sharing and links.** In every generated level a share button in the bar offers \"Try Tintrail level\n"
      "CODE\" to the platform's share sheet (`platform/share/share_sheet.h`): on the desktop the text goes to the\n"
      "clipboard with a notice (or, with no clipboard, the notice shows the text); in the browser it goes to\n"
      "`navigator.share` with a link to the page ending in `#CODE`, else to the clipboard, else it is shown on\n"
      "the page (`web/share.js`). A link to the page with a code after `#` opens that level, at the start or\n"
      "when the address changes on an open page; a bad code there shows the code reader's message and the game\n"
      "stays where it was (`src/app/level_link.h`). The driver's `opened` request lists what was offered and\n"
      "shown, `link` does what such a link does.\n\n"
      "**Opened without a wait.** A generated level the player is about to open is made ahead on a worker\n"
      "thread too (`GeneratedPlay::expect`): today's daily once the Daily calendar is open, the endless\n"
      "run's level once the pack list or the ending (with their endless buttons) is on screen, when the\n"
      "player has a run (a new run's first level depends on a draw made when it starts). The tap then\n"
      "finds it made, instead of making it in its frame (13–90 ms by band). Not in the browser.\n\n"
      "**Made ahead in the browser.** The page has one thread, so the level that follows is made in one frame\n"
      "at a moment nothing moves: the third frame of a level (the balls wait half a second for their first\n"
      "turn) or while the game stands still under a panel (after a fail, which changes what follows in the\n"
      "endless run). Next and Skip then find it made.\n\n"
      "`tintrail-levels band --band B --seeds N` runs the generator over N seeds (proven, difficulty, time).\n\n"
      "| Band | Balls | Detours | Timed crossings | Coins | Pieces (version 2) | Difficulty at least | Straight lines lose |\n"
      "|---|---|---|---|---|---|---|---|\n";
  for (int b = 1; b <= generator::kBandCount; ++b) {
    const generator::Band band = generator::band(b, generator::kGeneratorVersion);
    std::string pieces;
    auto piece = [&](int count, const char* what) {
      if (count > 0) pieces += (pieces.empty() ? "" : ", ") + std::to_string(count) + " " + what;
    };
    piece(band.walls, band.walls == 1 ? "wall" : "walls");
    piece(band.zones, "mud or boost");
    piece(band.gates, band.gates == 1 ? "gate in a barrier" : "gates in barriers");
    piece(band.sweepers, band.sweepers == 1 ? "sweeper" : "sweepers");
    auto range = [](int lo, int hi) { return lo == hi ? std::to_string(lo) : std::to_string(lo) + "–" + std::to_string(hi); };
    out += "| " + std::to_string(b) + " | " + range(band.minBalls, band.maxBalls) + " | " + std::to_string(band.detours) +
           " | " + std::to_string(band.crossings) + " | " + range(band.minCoins, band.maxCoins) + " | " +
           (pieces.empty() ? "none" : pieces) + " | " + f1(band.minDifficulty) + " | " + (band.refuseStraight ? "yes" : "no") + " |\n";
  }
  return out;
}

std::string markdown(const std::vector<LevelRow>& rows, const solver::SolveOptions& opt) {
  std::string out =
      "# Levels\n\n"
      "Written by `tintrail-levels report`; do not edit by hand. Every level was solved by the level solver\n"
      "(`src/solver/`), which plays the drive frame by frame with the game's numbers and keeps balls at least\n"
      "rA + rB + " + f2(opt.ballMargin) + " apart (centre distance) at every frame, passes coins either over them or\n"
      "at least " + f2(opt.coinMargin) + " clear, and lays finger points at least " + f2(opt.dotSpacing) +
      " apart, " + f2(opt.groundMargin) + " inside the ground\nand " + f2(opt.pointMargin) +
      " clear of every collider.\n\n"
      "Columns: balls and coins in the level; length = total driven length of the shortest safe plan found\n"
      "(world units); detours = balls that cannot take the straight line; coins = coins that plan collects;\n"
      "win = game time until the last ball parks; difficulty = the solver's score (balls, paths that meet,\n"
      "detours, extra length, and how few routes fit).\n\n"
      "| # | Idea | Balls | Coins | Length | Detours | Coins taken | Win (s) | Difficulty |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  return out + tableRows(rows);
}

std::string packMarkdown(const std::string& title, const std::string& folder, const std::vector<LevelRow>& rows) {
  return "\n## " + title + "\n\n`content/levels/" + folder +
         "/`: made by `tools/levels/make_packs.py`; each level was also proved with 0.5 between balls and from\n"
         "every sweeper and gate (the hint's margin). The figures are those of the usual margins, as above.\n\n"
         "| # | Idea | Balls | Coins | Length | Detours | Coins taken | Win (s) | Difficulty |\n"
         "|---|---|---|---|---|---|---|---|---|\n" +
         tableRows(rows);
}

std::string tableRows(const std::vector<LevelRow>& rows) {
  std::string out;
  for (const auto& r : rows) {
    const auto& s = r.solution;
    std::string idea = r.level.idea;
    for (auto& c : idea)
      if (c == '|') c = '/';
    if (!r.ok()) {
      out += "| " + std::to_string(r.number) + " | " + idea + " | " + std::to_string(r.level.balls.size()) +
             " | " + std::to_string(r.level.coins.size()) + " | unsolvable: " + reasonOf(r) + " | | | | |\n";
      continue;
    }
    double win = s.drive.winFrame * static_cast<double>(r.level.frameTime);
    out += "| " + std::to_string(r.number) + " | " + idea + " | " + std::to_string(r.level.balls.size()) + " | " +
           std::to_string(r.level.coins.size()) + " | " + f1(s.totalLength) + " | " + std::to_string(s.detours) +
           " | " + std::to_string(s.coins) + " | " + f1(win) + " | " + f1(s.difficulty) + " |\n";
  }
  return out;
}

json solutionJson(const solver::LevelModel& level, const solver::Solution& sol) {
  json j = {{"level", level.name}, {"solved", sol.solved}};
  if (!sol.solved) {
    j["reason"] = sol.reason;
    return j;
  }
  json balls = json::array();
  for (const auto& p : sol.balls) {
    const auto& b = level.balls[p.ball];
    json finger = json::array(), drag = json::array({pt(b.position)});
    for (auto q : p.finger) {
      finger.push_back(pt(q));
      drag.push_back(pt(q));
    }
    drag.push_back(pt(p.spot));
    json coins = json::array();
    for (int c : p.coins) coins.push_back(level.coins[c].name);
    balls.push_back({{"name", b.name},
                     {"color", solver::colorName(b.color)},
                     {"start", pt(b.position)},
                     {"finger", finger},
                     {"spot", pt(p.spot)},
                     {"drag", drag},
                     {"length", std::round(p.length * 100.0) / 100.0},
                     {"detour", p.detour},
                     {"drive_frames", p.driveFrames},
                     {"coins", coins}});
  }
  j["balls"] = balls;
  j["total_length"] = std::round(sol.totalLength * 100.0) / 100.0;
  j["coins"] = sol.coins;
  j["win_frame"] = sol.drive.winFrame;
  j["end_frame"] = sol.drive.endFrame;
  if (level.balls.size() > 1) j["min_clearance"] = std::round(sol.drive.minClearance * 1000.0) / 1000.0;
  j["detours"] = sol.detours;
  j["difficulty"] = sol.difficulty;
  j["direct_conflicts"] = sol.directConflicts;
  j["choice_bits"] = sol.choiceBits;
  j["optimal"] = sol.optimal;
  j["routes_tried"] = sol.candidates;
  j["pair_checks"] = sol.checks;
  j["seconds"] = sol.seconds;
  return j;
}

}  // namespace tintrail::levels
