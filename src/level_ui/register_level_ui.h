// Registers the level UI's components with the component registry.
#pragma once

void registerLevelUiComponents();
