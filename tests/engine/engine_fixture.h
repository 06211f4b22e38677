// A fresh engine per test: no output, the test clock, the fakes, and a
// documents folder of its own that goes with the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "temp_folder.h"

namespace gq::engine {

class EngineTest : public testing::Test {
 protected:
  explicit EngineTest(EngineOptions options = EngineOptions::for_tests(""))
      : folder_(test::fresh_folder("engine")),
        engine_(with_folder(std::move(options), folder_ + "/docs")) {}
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
