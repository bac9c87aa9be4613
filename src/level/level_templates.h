// How many level templates the level scene has: its LevelDetailManager's
// level_prefabs, a folder of template files or an inline list. Level
// selection opens no button beyond it; the bot plays up to it.
#pragma once

// -1 when the level scene or its loader cannot be found in the content.
int LevelTemplateCount();
