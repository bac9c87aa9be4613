// The main menu's vibration switch, beside the sound switch: one of its two
// buttons shows, the one for the state the player is in; a tap on it turns
// vibration the other way (level_ui/haptics.h keeps the preference).
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

class VibrationSwitch : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Ref<eng::GameObject> btn_on;   // shown while vibration is on
  eng::Ref<eng::GameObject> btn_off;  // shown while it is off

  void TurnOff();
  void TurnOn();
  void start() override;

 private:
  void show(bool on);
};
