// A scratch folder per test, used as the data folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/log.h"
#include "harness.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

class Scratch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    testing_support::resetProcessState(dir_.path());
  }
  const std::string& dir() const { return dir_.path(); }

  static std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static void spit(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
  }
  static bool logHas(const std::string& text) {
    for (const auto& l : eng::Log::since(0))
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  testing_support::ScratchDir dir_{"tintrail-files"};
};
