// The daily level's panel on the main menu: this month's calendar with the
// days whose daily was won, today ringed, the current streak, and the button
// that plays today's level. The day comes from the wall clock (UTC): when
// midnight passes while the panel is open, it turns to the new day. The back
// key closes it.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class DailyCalendar : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::Text> month_text;
  eng::Ref<eng::Text> streak_text;
  eng::Ref<eng::GameObject> days;  // 42 cells, Monday first, each with a Text and a ring (today's shown)
  int shown_day = -1;              // the day the calendar shows as today

  void Open();
  void Close();
  void PlayToday();
  void update() override;

 private:
  bool up() const;  // shown, and not on its way out
  void refresh(int today);
};
