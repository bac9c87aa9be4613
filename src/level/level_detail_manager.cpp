#include "level/level_detail_manager.h"

#include "engine/app/log.h"
#include "engine/content/type_builder.h"
#include "engine/core/number_text.h"
#include "engine/content/objects.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "level_ui/generated_play.h"
#include "level_ui/level_play_hooks.h"
#include "level_ui/level_run.h"
#include "level/line_control_manager.h"
#include "level_ui/level_ui_manager.h"
#include "level_ui/sfx_manager.h"
#include "engine/content/content_loader.h"
#include "engine/content/parse_context.h"
#include "progress/level_packs.h"
#include "progress/player_codec.h"
#include "progress/save_system.h"
#include "progress/score_manager.h"

bool LevelDetailManager::newlevel = false;
eng::Ref<LevelDetailManager> LevelDetailManager::Current;

namespace {
void soundBackGround() {
  if (auto* sfx = SFXManager::Instance.get()) sfx->SoundBackGround();
}
// Coins still on the ground under `o`: a coin picked up is switched off.
int coinsLeftIn(const eng::GameObject& o) {
  int n = o.activeSelf() && o.tag == "coin" ? 1 : 0;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (const eng::GameObject* c = o.child(i)) n += coinsLeftIn(*c);
  return n;
}
void startLoad() {
  if (auto* seq = LineControlManager::Instance.get()) {
    seq->current_car = 0;
    seq->startSequence("load");
  }
}
}  // namespace

eng::TemplateList LevelDetailManager::suppliedLevels;

const eng::TemplateList& LevelDetailManager::levels() {
  if (!suppliedLevels.empty()) return suppliedLevels;
  const LevelPack* pack = counters.isFirst() ? nullptr : LevelPacks::find(counters.pack);
  eng::ContentLoader* content = eng::ContentLoader::current();
  if (!pack || !content) return level_prefabs;
  if (packLevelsOf_ != pack->id) {
    // Read like the scene's own templates: each file when first played,
    // checked by the level rules, a bad file a content error naming it.
    eng::ParseCtx ctx(content, "packs.json", "/" + pack->id, nullptr);
    packLevels_ = eng::TemplateList(*content, content->jsonFilesIn(pack->levels, ctx), ctx);
    packLevelsOf_ = pack->id;
  }
  return packLevels_;
}

void LevelDetailManager::takeLevelNumber() {
  counters = PackCounters::Of(player);
  temp_level = counters.temp_level;
  int count = static_cast<int>(levels().size());
  if (count == 0) return;
  if (temp_level < 1 || temp_level > count) {
    // A level number without a template (a save from elsewhere, a shorter
    // level list): play the nearest level and keep the record consistent.
    int clamped = temp_level < 1 ? 1 : count;
    eng::Log::write("level " + std::to_string(temp_level) + " has no template; playing level " +
                    std::to_string(clamped));
    temp_level = clamped;
    counters.temp_level = clamped;
    counters.Save(player);
  }
}

void LevelDetailManager::cloneLevel() {
  // Every clone is a new run, and a new run is played at time scale 1,
  // whatever the run before left behind.
  LevelRun::current().begin();
  eng::Time::setTimeScale(1.f);
  level_ui::GeneratedPlay& generated = level_ui::GeneratedPlay::instance();
  const eng::TemplateList& list = levels();
  eng::Template level;
  if (generated.active()) {
    level = generated.levelTemplate();
  } else if (temp_level >= 1 && temp_level <= static_cast<int>(list.size())) {
    level = list[static_cast<size_t>(temp_level - 1)];
  }
  if (!level) return;
  framesShown_ = 0;
  eng::GameObject* clone = eng::Objects::clone(level);
  current_level = eng::Ref<eng::GameObject>(clone);
  if (!clone) return;
  clone->setParent(LevelDetails.get(), true);
  clone->localPosition = eng::Vec3(0, 0, 0);
  if (auto* ui = LevelUiManager::Instace.get()) {
    if (generated.active())
      ui->ShowGeneratedLevel();
    else
      ui->ShowLevelNumber(temp_level);
  }
}

void LevelDetailManager::awake() {
  Current = eng::Ref<LevelDetailManager>(this);
  soundBackGround();
  player.LoadPLayer();
  if (auto* seq = LineControlManager::Instance.get()) seq->current_car = 0;
  takeLevelNumber();
  cloneLevel();
  if (auto* seq = LineControlManager::Instance.get()) seq->startSequence("load");
  if (eng::Camera* cam = eng::Camera::main()) {
    width = static_cast<float>(cam->scaledPixelWidth());
    height = static_cast<float>(cam->scaledPixelHeight());
  }
}

void LevelDetailManager::update() {
  makeAheadWhileWaiting();
  if (!newlevel) return;
  soundBackGround();
  eng::Time::setTimeScale(1.f);
  newlevel = false;
  if (auto* score = ScoreManager::Instance.get()) score->coins = 0;
  if (auto* ui = LevelUiManager::Instace.get()) ui->UpdateUi();
  if (eng::GameObject* holder = LevelDetails.get())
    if (holder->childCount() > 0) eng::Objects::destroy(holder->child(0));
  player.LoadPLayer();
  player.AddRateUs(1);
  player.AddLevelsPassed(1);
  SaveSystem::SavePlayer(player);
  player.LoadPLayer();
  takeLevelNumber();
  // Next and Skip of a generated level go on to the next one of its series.
  level_ui::GeneratedPlay::instance().advance();
  cloneLevel();
  startLoad();
}

void LevelDetailManager::makeAheadWhileWaiting() {
  ++framesShown_;
  level_ui::GeneratedPlay& generated = level_ui::GeneratedPlay::instance();
  if (!generated.active() || generated.aheadReady()) return;
  // Where no thread makes the next generated level (the browser) it is made
  // here, in one frame, while nothing moves: in the level's first half
  // second (the balls wait for their first turn), or while the game stands
  // still under a panel (a fail changes what comes next in the endless run).
  if (framesShown_ == kMakeAheadFrame || eng::Time::timeScale() == 0.f) generated.makeAheadNow();
}

void LevelDetailManager::Set_CameraSize() {
  auto grounds = eng::Objects::findWithTag("ground");
  eng::GameObject* ground = grounds.empty() ? nullptr : grounds.front();
  auto* sprite = ground ? ground->getComponent<eng::SpriteRenderer>() : nullptr;
  eng::Camera* cam = eng::Camera::main();
  if (!sprite || !cam) return;
  x_bound = sprite->bounds().size().y;
  eng::Log::write(eng::shortestText(height));
  eng::Log::write(eng::shortestText(x_bound));
  eng::Log::write(std::to_string(eng::Screen::width()));
  eng::Log::write(std::to_string(eng::Screen::height()));
  float H = static_cast<float>(eng::Screen::height());
  float W = static_cast<float>(eng::Screen::width());
  float q1 = width / x_bound;
  float q2 = H / W;
  float q = q1 / q2;
  cam->orthographicSize = (x_bound * 0.5f) * q;
}

void LevelDetailManager::bind() {
  eng::Registry::global()
      .add<LevelDetailManager>("LevelDetailManager")
      .field("LevelDetails", &LevelDetailManager::LevelDetails)
      .field("current_level", &LevelDetailManager::current_level)
      .field("temp_level", &LevelDetailManager::temp_level)
      .field("x_bound", &LevelDetailManager::x_bound)
      .field("height", &LevelDetailManager::height)
      .field("width", &LevelDetailManager::width)
      .field("level_prefabs", &LevelDetailManager::level_prefabs)
      .field("player", &LevelDetailManager::player)
      .property<bool>("newlevel", [](const LevelDetailManager&) { return LevelDetailManager::newlevel; },
                      [](LevelDetailManager&, bool v) { LevelDetailManager::newlevel = v; })
      .op("Set_CameraSize", &LevelDetailManager::Set_CameraSize);

  // The level UI's buttons restart the level in place, and count the levels, through these.
  level_ui::levelPlay().restartInPlace = [] { LevelDetailManager::newlevel = true; };
  level_ui::levelPlay().coinsLeft = [] {
    const LevelDetailManager* loader = LevelDetailManager::Current.get();
    const eng::GameObject* level = loader ? loader->current_level.get() : nullptr;
    return level ? coinsLeftIn(*level) : 0;
  };
  level_ui::levelPlay().levelCount = [] {
    LevelDetailManager* loader = LevelDetailManager::Current.get();
    return loader ? static_cast<int>(loader->levels().size()) : 0;
  };
}
