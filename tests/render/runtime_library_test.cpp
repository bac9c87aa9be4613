// Libraries opened at run time: their calls bound by name and usable, and a
// missing library or call a reason, not a crash.
#include "engine/backend/sdl/runtime_library.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {

TEST(RuntimeLibrary, BindsAFunctionThatCanBeCalled) {
  RuntimeLibrary libm("libm.so.6");
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(libm.bind(&cosine, "cos")) << libm.error();
  EXPECT_TRUE(libm.ok());
  EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
}

TEST(RuntimeLibrary, AMissingLibraryOrCallIsAReasonNamingIt) {
  struct Case {
    const char* file;
    const char* call;
    const char* named;  // what the reason must name
  };
  for (const Case& c : {Case{"libtintrail-no-such-library.so.0", "cos", "libtintrail-no-such-library.so.0"},
                        Case{"libm.so.6", "tintrail_no_such_call", "tintrail_no_such_call"}}) {
    SCOPED_TRACE(c.named);
    RuntimeLibrary lib(c.file);
    void (*call)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(lib.bind(&call, c.call));
    EXPECT_EQ(call, nullptr);
    EXPECT_FALSE(lib.ok());
    EXPECT_NE(lib.error().find(c.named), std::string::npos) << lib.error();
  }
}

TEST(RuntimeLibrary, TheFirstFailureIsKeptWhenLaterCallsAreFound) {
  RuntimeLibrary libm("libm.so.6");
  void (*missing)() = nullptr;
  double (*sine)(double) = nullptr;
  EXPECT_FALSE(libm.bind(&missing, "tintrail_no_such_call"));
  EXPECT_TRUE(libm.bind(&sine, "sin"));
  EXPECT_FALSE(libm.ok());
  EXPECT_NE(libm.error().find("tintrail_no_such_call"), std::string::npos) << libm.error();
}

}  // namespace
