/*
 * Turns a game event into a vibration pattern for the host, reading the stored switch anew on each
 * call, so a change applies from the next event.
 */
#include "level_ui/haptics.h"

#include <vector>

#include "engine/app/host.h"
#include "engine/prefs/prefs.h"

namespace level_ui {

bool vibrationOn() { return !eng::Prefs::hasKey(kVibrationPref) || eng::Prefs::getInt(kVibrationPref) != 0; }

void setVibrationOn(bool on) { eng::Prefs::setInt(kVibrationPref, on ? 1 : 0); }

void feel(Haptic what) {
  if (!vibrationOn()) return;
  switch (what) {
    case Haptic::PathAccepted:
      eng::Host::vibrate({15});
      break;
    case Haptic::Contact:
      eng::Host::vibrate({80});
      break;
    case Haptic::Blocked:
      // Two pulses of 20 with a pause of 40 between them.
      eng::Host::vibrate({20, 40, 20});
      break;
    case Haptic::Win:
      eng::Host::vibrate({30, 60, 30, 60, 120});
      break;
  }
}

}  // namespace level_ui
