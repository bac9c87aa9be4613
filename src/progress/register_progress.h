#pragma once

// Declares the progress components (the save notice) in the registry.
void registerProgressComponents();
