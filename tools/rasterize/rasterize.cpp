// Build tool: rasterize IN.svg OUT.png|OUT.jpg
#include <cstdio>

#include "svg_raster.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.png|OUT.jpg\n", argv[0]);
    return 2;
  }
  if (const auto error = gq::tools::rasterize_svg(argv[1], argv[2])) {
    std::fprintf(stderr, "rasterize: %s\n", error->c_str());
    return 1;
  }
  return 0;
}
