#pragma once

// Declares the progress components (the save notice, the level coin
// counter) in the registry.
void registerProgressComponents();
