// Programs the engine starts (speech, the browser): always with an argument
// vector, never through a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gq::engine {

// The program's path: a name with a "/" as it is, else the first match on PATH.
std::optional<std::string> find_program(const std::string& name);

class Processes {
 public:
  Processes() = default;
  // Collects the children that have ended; the others go on by themselves.
  ~Processes();
  Processes(const Processes&) = delete;
  Processes& operator=(const Processes&) = delete;

  // Starts argv[0] with its input and output on /dev/null; its pid, or -1.
  int spawn(const std::vector<std::string>& argv);
  // Runs argv[0] to its end and gives what it wrote, or nothing when it
  // could not run or failed.
  std::optional<std::string> capture(const std::vector<std::string>& argv);
  // Asks a child of ours to stop.
  void stop(int pid);
  // Collects the children that have ended.
  void reap();

 private:
  std::vector<int> children_;
};

}  // namespace gq::engine
