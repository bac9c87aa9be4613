// The back key's quit confirmation, as every scene with one has it: a panel
// that stops the game while it is up. Its tweens run in real time.
#pragma once

namespace eng {

class GameObject;

namespace quit_confirmation {

// The back key went down. `open` says whether the scene counts the panel as
// up. Closed: pop-in, whose completion sets game time to 0, so the game runs
// on until the panel is fully up. Open (also while its pop-in still runs:
// the pop-out replaces it and drops its stop of game time): game time 1 at
// once and a pop-out that hides the panel. Returns true when it opened it.
bool toggle(GameObject& panel, bool open);

// The stay button: game time 1, pop-out that hides the panel.
void close(GameObject* panel);

// The quit button: game time 1, then the application quits.
void quit();

}  // namespace quit_confirmation
}  // namespace eng
