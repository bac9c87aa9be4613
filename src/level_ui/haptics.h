// What a phone player feels: a short tap when a path is accepted, a harder
// one on a contact, two short ones when a wall stops a stroke, a little pattern on a win, where the device can vibrate
// (eng::Host::vibrate). The player turns it off and on with the switch in
// the main menu, kept in the "vibration" preference (0 off; on otherwise,
// and on before the player chose).
#pragma once

namespace level_ui {

enum class Haptic { PathAccepted, Contact, Blocked, Win };

inline constexpr const char* kVibrationPref = "vibration";

bool vibrationOn();
void setVibrationOn(bool on);
// Vibrates for `what` when the player has vibration on.
void feel(Haptic what);

}  // namespace level_ui
