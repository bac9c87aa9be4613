// Numbers as text for logs and labels.
#pragma once
#include <string>

namespace eng {

// "960", "14.5": the shortest text that reads back as the same float.
std::string shortestText(float v);

}  // namespace eng
