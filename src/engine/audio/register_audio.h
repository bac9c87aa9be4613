// Registers AudioSource with its content fields. Called once at startup.
#pragma once

namespace eng {
void registerAudioComponents();
}
