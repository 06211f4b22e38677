// A fresh engine per test: no output, the test clock, the fakes, and a
// documents folder of its own that goes with the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"

namespace gq::engine {

inline std::string make_test_folder() {
  std::string pattern = testing::TempDir() + "engine-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test folder");
  return pattern;
}

class EngineTest : public testing::Test {
 protected:
  explicit EngineTest(EngineOptions options = EngineOptions::for_tests(""))
      : folder_(make_test_folder()), engine_(with_folder(std::move(options), folder_ + "/docs")) {}
  ~EngineTest() override { std::filesystem::remove_all(folder_); }

  static EngineOptions with_folder(EngineOptions o, const std::string& documents) {
    o.documents = documents;
    return o;
  }

  Stage& stage() { return engine_.stage(); }
  // A tap at a point, as the finger gives it.
  void tap(Point at) {
    engine_.touch(TouchPhase::Began, at);
    engine_.touch(TouchPhase::Ended, at);
  }

  std::string folder_;
  Engine engine_;
};

}  // namespace gq::engine
