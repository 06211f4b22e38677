// Build tool: rasterize IN.svg OUT.png|OUT.jpg [--densities]
#include <cstdio>
#include <cstring>

#include "svg_raster.h"

int main(int argc, char** argv) {
  const bool densities = argc == 4 && std::strcmp(argv[3], "--densities") == 0;
  if (argc != 3 && !densities) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.png|OUT.jpg [--densities]\n", argv[0]);
    return 2;
  }
  const auto error = densities ? gq::tools::rasterize_svg_densities(argv[1], argv[2])
                               : gq::tools::rasterize_svg(argv[1], argv[2]);
  if (error) {
    std::fprintf(stderr, "rasterize: %s\n", error->c_str());
    return 1;
  }
  return 0;
}
