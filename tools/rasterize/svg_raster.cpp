#include "svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <system_error>

namespace gq::tools {
namespace {

constexpr int kJpegQuality = 92;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

enum class Format { png, jpeg };

std::optional<Format> format_of(const std::filesystem::path& out) {
  const auto ext = out.extension();
  if (ext == ".png") return Format::png;
  if (ext == ".jpg" || ext == ".jpeg") return Format::jpeg;
  return std::nullopt;
}

// SDL_image reads any file it can decode; insist on SVG text so that a stray picture in the
// art folder is reported instead of being copied through.
bool looks_like_svg(SDL_RWops* rw) { return IMG_isSVG(rw) != 0; }

}  // namespace

std::optional<std::string> rasterize_svg(const std::filesystem::path& svg,
                                         const std::filesystem::path& out) {
  const auto format = format_of(out);
  if (!format) return "unsupported output type: " + out.string() + " (use .png or .jpg)";

  SDL_RWops* rw = SDL_RWFromFile(svg.string().c_str(), "rb");
  if (!rw) return "cannot open " + svg.string() + ": " + SDL_GetError();
  if (!looks_like_svg(rw)) {
    SDL_RWclose(rw);
    return svg.string() + " is not an SVG picture";
  }
  // Width and height 0: the SVG's own width and height give the pixel size.
  Surface image(IMG_LoadSizedSVG_RW(rw, 0, 0));
  SDL_RWclose(rw);
  if (!image) return "cannot read " + svg.string() + ": " + IMG_GetError();
  if (image->w < 1 || image->h < 1) return svg.string() + " has no width or height";

  std::error_code ec;
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  if (ec) return "cannot create " + out.parent_path().string() + ": " + ec.message();

  const int rc = *format == Format::png
                     ? IMG_SavePNG(image.get(), out.string().c_str())
                     : IMG_SaveJPG(image.get(), out.string().c_str(), kJpegQuality);
  if (rc != 0) return "cannot write " + out.string() + ": " + IMG_GetError();
  return std::nullopt;
}

}  // namespace gq::tools
