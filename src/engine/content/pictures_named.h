// The pictures a scene or prefab file names: every "sprite" of its objects
// (the field of the engine's pictures) and of the prefabs it places,
// followed file by file. Pictures named under other fields are chosen at
// run time (a skin's pictures per colour, of which one skin is drawn) and
// are not read ahead: all of them would hold memory for pictures never shown. Read for making
// pictures ahead (Scenes::expect); a file that cannot be read or parsed is
// passed over here (loading it says what is wrong with it).
#pragma once
#include <string>
#include <vector>

namespace eng {

// `files` relative to `contentRoot` (a picture file among them stands for
// itself); each picture once, in the order met.
std::vector<std::string> picturesNamed(const std::string& contentRoot, const std::vector<std::string>& files);

}  // namespace eng
