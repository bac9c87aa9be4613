#include "menus/vibration_switch.h"

#include "engine/content/type_builder.h"
#include "level_ui/haptics.h"
#include "menus/menu_sound.h"

void VibrationSwitch::start() { show(level_ui::vibrationOn()); }

void VibrationSwitch::TurnOff() {
  level_ui::setVibrationOn(false);
  show(false);
  menus::PlayClick();
}

void VibrationSwitch::TurnOn() {
  level_ui::setVibrationOn(true);
  show(true);
  menus::PlayClick();
  // What it feels like, at once.
  level_ui::feel(level_ui::Haptic::PathAccepted);
}

void VibrationSwitch::show(bool on) {
  eng::setShown(btn_on, on);
  eng::setShown(btn_off, !on);
}

void VibrationSwitch::bind() {
  eng::Registry::global()
      .add<VibrationSwitch>("VibrationSwitch")
      .field("btn_on", &VibrationSwitch::btn_on)
      .field("btn_off", &VibrationSwitch::btn_off)
      .op("TurnOff", &VibrationSwitch::TurnOff)
      .op("TurnOn", &VibrationSwitch::TurnOn);
}
