// Registers every component type the program knows (engine widgets, the
// demo's and the game's) in the component registry. Idempotent.
#pragma once

namespace tintrail {
void registerAllComponents();
}
