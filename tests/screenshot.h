// Screens drawn offscreen into PNG files under the build folder, for a
// person to look at; checked loosely (written, not blank).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"

namespace gq::test {

inline void shoot(engine::Engine& engine, const std::string& name) {
  std::filesystem::create_directories(GQ_SHOT_DIR);
  const std::string path = std::string(GQ_SHOT_DIR) + "/" + name + ".png";
  std::string error;
  ASSERT_TRUE(engine.screenshot(path, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace gq::test
