// The edition settings: creates `_d` and its record `main`.
#pragma once

#include <string>

namespace gq::data::data {

// The game server of this build: the local game server on loopback.
std::string default_server_url();

// Creates `_d` with `main`. The server address ends in "/"; the asset server
// is the same host without it.
void load(const std::string& server_url = default_server_url());

}  // namespace gq::data::data
