// The start of a run: globals, edition settings, state records, pristine
// defaults, the data rebuild and the hidden test mode, in that order.
#pragma once

#include <string>

namespace gq::base::startup {

struct Options {
  std::string server_url;     // "" for the build's game server
  std::string test_password;  // the build's setting; "" never matches
};

// The build's settings.
Options build_options();

void run(const Options& options = build_options());

}  // namespace gq::base::startup
