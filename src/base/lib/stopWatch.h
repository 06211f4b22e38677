// Developer timing probes that print elapsed milliseconds.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/lib/print.h"

namespace gq {

class StopWatches {
 public:
  using Clock = std::function<double()>;  // milliseconds
  StopWatches(Console& console, Clock clock) : console_(console), clock_(std::move(clock)) {}

  // Without an id the watch takes the next number.
  void start(const std::string& id = "");
  // Prints the elapsed time and forgets the watch; without an id the last one.
  void stop(const std::string& id = "");
  void show(const std::string& id);
  void reset(const std::string& id);
  void pause(const std::string& id);
  void resume(const std::string& id);

 private:
  struct Watch {
    double started = 0;
    double paused_at = -1;  // below 0 while running
  };
  double elapsed(Watch& w);
  void print_elapsed(const std::string& label, const std::string& id);

  Console& console_;
  Clock clock_;
  std::map<std::string, Watch> watches_;
  int started_count_ = 0;
  std::string last_;
};

}  // namespace gq
