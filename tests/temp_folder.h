// A new, empty, owner-only folder under the test's temporary folder that no
// other test process uses, so that tests may run in parallel.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace gq::test {

inline std::string fresh_folder(const std::string& prefix) {
  std::string pattern = testing::TempDir() + prefix + "-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test folder");
  return pattern;
}

}  // namespace gq::test
