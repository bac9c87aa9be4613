#include "menus/daily_calendar.h"

#include "level_ui/level_scene_ahead.h"
#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "level_ui/daily.h"
#include "level_ui/generated_play.h"
#include "menus/menu_sound.h"
#include "progress/progress_file.h"

namespace {
constexpr eng::Color kWonColor{0.16f, 0.62f, 0.34f, 1.f};
constexpr eng::Color kTodayColor{0.95f, 0.55f, 0.1f, 1.f};
constexpr eng::Color kDayColor{0.36f, 0.38f, 0.46f, 1.f};
int today() { return daily::dayOf(eng::WallClock::utcSeconds()); }
}  // namespace

void DailyCalendar::Open() {
  menus::PlayClick();
  refresh(today());
  level_ui::GeneratedPlay::instance().expect(daily::recipeOf(today()));
  level_ui::expectLevelScene();
  eng::popIn(panel.get(), false, eng::PopEnd::None);
}

void DailyCalendar::Close() {
  menus::PlayClick();
  eng::popOut(panel.get(), false, eng::PopEnd::Deactivate);
}

void DailyCalendar::PlayToday() {
  menus::PlayClick();
  if (!level_ui::GeneratedPlay::instance().start(daily::recipeOf(today()))) return;
  eng::Scenes::load("LEVEL_PLAY");
}

bool DailyCalendar::up() const {
  eng::GameObject* p = panel.get();
  if (!p || !p->activeInHierarchy()) return false;
  auto* group = p->getComponent<eng::CanvasGroup>();
  return !group || group->blocksRaycasts;  // a closing panel has let go of touches
}

void DailyCalendar::update() {
  // The back key over the calendar closes it, as its Close button does. The
  // menu's quit confirmation updates after this object (the scene puts it
  // later) and so does not see the key.
  if (up() && eng::Input::backKeyDown()) {
    eng::Input::current()->consumeBackKey();
    Close();
    return;
  }
  // Midnight (UTC) passed while the menu was open: the calendar turns.
  if (panel && panel->activeInHierarchy() && today() != shown_day) refresh(today());
}

void DailyCalendar::refresh(int day) {
  shown_day = day;
  const daily::Date date = daily::dateOf(day);
  const std::set<int32_t> won = ProgressFile::Load().dailyWon;
  if (auto* t = month_text.get()) t->text = daily::monthName(date.month) + " " + std::to_string(date.year);
  if (auto* t = streak_text.get()) {
    const int n = daily::streak(won, day);
    t->text = n == 1 ? "Streak: 1 day" : "Streak: " + std::to_string(n) + " days";
  }
  eng::GameObject* grid = days.get();
  if (!grid) return;
  const int first = daily::dayFrom({date.year, date.month, 1});
  const int lead = daily::weekday(first);
  const int count = daily::daysInMonth(date.year, date.month);
  for (size_t k = 0; k < grid->childCount(); ++k) {
    auto* cell = grid->child(k) ? grid->child(k)->getComponent<eng::Text>() : nullptr;
    if (!cell) continue;
    const int n = static_cast<int>(k) - lead + 1;
    const int d = first + n - 1;
    // The cell's ring marks today.
    if (eng::GameObject* ring = grid->child(k)->childCount() ? grid->child(k)->child(0) : nullptr)
      ring->setActive(n >= 1 && n <= count && d == day);
    if (n < 1 || n > count) {
      cell->text = "";
      continue;
    }
    cell->text = won.count(d) ? "[" + std::to_string(n) + "]" : std::to_string(n);
    cell->color = won.count(d) ? kWonColor : d == day ? kTodayColor : kDayColor;
  }
}

void DailyCalendar::bind() {
  eng::Registry::global()
      .add<DailyCalendar>("DailyCalendar")
      .field("panel", &DailyCalendar::panel)
      .field("month_text", &DailyCalendar::month_text)
      .field("streak_text", &DailyCalendar::streak_text)
      .field("days", &DailyCalendar::days)
      .field("shown_day", &DailyCalendar::shown_day)
      .op("Open", &DailyCalendar::Open)
      .op("Close", &DailyCalendar::Close)
      .op("PlayToday", &DailyCalendar::PlayToday);
}
