// Regional picture restrictions: each applies at most once between two
// data rebuilds, whichever of its keys asks for it.
#pragma once

#include <string>

namespace gq::data::restriction {

// Handles the keys of the player's country, the device country and
// language, the interface language and the server, in that order.
void restriction();
// Handles one key: records it, and applies its restriction when that has
// not been applied since the last rebuild.
void restrict(const std::string& key);

}  // namespace gq::data::restriction
