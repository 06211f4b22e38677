// Turns one SVG picture into a PNG or JPEG file at the SVG's own pixel size,
// and, for pictures that screens of every density show, into smaller copies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gq::tools {

// Rasterizes `svg` into `out`; the format follows the extension of `out` (".png" or ".jpg").
// Parent folders of `out` are created. Returns an error text, or nothing on success.
std::optional<std::string> rasterize_svg(const std::filesystem::path& svg,
                                         const std::filesystem::path& out);

// As rasterize_svg, and beside `out` the copies that the lower screen
// densities draw: 2/3, 1/2 and 1/3 of the SVG's own width, of the same
// proportions, each named as sized_copy_name gives. For the pictures a first
// frame waits for: every PNG of them is written to decode fast (unfiltered,
// the fastest compression).
std::optional<std::string> rasterize_svg_densities(const std::filesystem::path& svg,
                                                   const std::filesystem::path& out);

// Where the copy of `out` at w x h pixels goes: "name.png" becomes "name.WxH.png".
std::filesystem::path sized_copy_name(const std::filesystem::path& out, int w, int h);

}  // namespace gq::tools
