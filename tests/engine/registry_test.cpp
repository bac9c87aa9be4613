// A component name names one class: a second class under a taken name is
// refused naming both (one class may be known by several names).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/content/type_builder.h"

using namespace eng;

namespace {

class Lamp : public Component {
 public:
  int watts = 0;
};
class Torch : public Component {};

std::string refusal(void (*declare)()) {
  try {
    declare();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}

TEST(Registry, ANameTakenByAnotherClassIsRefusedNamingBoth) {
  Registry::global().add<Lamp>("DupLamp").field("watts", &Lamp::watts);
  std::string taken = refusal([] { Registry::global().add<Torch>("DupLamp"); });
  EXPECT_NE(taken.find("\"DupLamp\""), std::string::npos) << taken;
  EXPECT_NE(taken.find("Lamp"), std::string::npos) << taken;
  EXPECT_NE(taken.find("Torch"), std::string::npos) << taken;
  // The first declaration stands, and declaring it again is not doubled.
  EXPECT_EQ(Registry::global().find("DupLamp")->type, std::type_index(typeid(Lamp)));
  Registry::global().add<Lamp>("DupLamp").field("watts", &Lamp::watts);
  EXPECT_EQ(Registry::global().find("DupLamp")->fields.size(), 1u);
}

}  // namespace
