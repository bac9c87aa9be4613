// What a game tells the SDK about its requests: the global configuration
// (set once) and one request per load. Plain values, copied to the SDK
// thread with the load.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace ads {

// Child-directed treatment: unspecified leaves it to the publisher's
// account settings.
enum class ChildDirected { Unspecified, Yes, No };

struct RequestConfiguration {
  ChildDirected tagForChildDirectedTreatment = ChildDirected::Unspecified;
  std::vector<std::string> testDeviceIds;
};

class AdRequest {
 public:
  AdRequest& addTestDevice(const std::string& id) { testDevices.push_back(id); return *this; }
  AdRequest& addKeyword(const std::string& k) { keywords.push_back(k); return *this; }
  AdRequest& tagForChildDirectedTreatment(bool yes) {
    childDirected = yes ? ChildDirected::Yes : ChildDirected::No;
    return *this;
  }
  AdRequest& addExtra(const std::string& key, const std::string& value) { extras[key] = value; return *this; }

  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  ChildDirected childDirected = ChildDirected::Unspecified;
  std::map<std::string, std::string> extras;
};

const char* childDirectedName(ChildDirected c);

}  // namespace ads
