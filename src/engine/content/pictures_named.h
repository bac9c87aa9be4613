// The pictures a scene or prefab file names: every picture file (.png) its
// objects' fields name, and those of the prefabs it places, followed file
// by file. Read for making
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
