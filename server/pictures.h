// The picture route of the asset server: GET /img/<subfolder>/<file> from a
// folder. A path is served only when it is relative, has no "." or ".."
// part and no empty part, and lies inside the folder once links are resolved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gq::server {

std::optional<std::filesystem::path> picture_path(const std::filesystem::path& root,
                                                  std::string_view relative);
std::string picture_type(const std::filesystem::path& file);

}  // namespace gq::server
