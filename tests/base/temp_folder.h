// A folder name under the system's temporary folder that no other test
// process uses, so that tests may run in parallel.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace gq::test {

inline std::string fresh_folder(const std::string& prefix) {
  std::random_device random;
  return (std::filesystem::temp_directory_path() /
          (prefix + "_" + std::to_string(random()) + "_" + std::to_string(random())))
      .string();
}

}  // namespace gq::test
