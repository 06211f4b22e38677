// Turns one SVG picture into a PNG or JPEG file at the SVG's own pixel size.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gq::tools {

// Rasterizes `svg` into `out`; the format follows the extension of `out` (".png" or ".jpg").
// Parent folders of `out` are created. Returns an error text, or nothing on success.
std::optional<std::string> rasterize_svg(const std::filesystem::path& svg,
                                         const std::filesystem::path& out);

}  // namespace gq::tools
