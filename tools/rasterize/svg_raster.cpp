#include "svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <memory>
#include <system_error>
#include <utility>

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

// The SVG rasterized `width` pixels wide, its height in proportion; width 0:
// the SVG's own width and height give the pixel size.
Surface load_svg(const std::filesystem::path& svg, int width, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(svg.string().c_str(), "rb");
  if (!rw) {
    error = "cannot open " + svg.string() + ": " + SDL_GetError();
    return nullptr;
  }
  if (!looks_like_svg(rw)) {
    SDL_RWclose(rw);
    error = svg.string() + " is not an SVG picture";
    return nullptr;
  }
  Surface image(IMG_LoadSizedSVG_RW(rw, width, 0));
  SDL_RWclose(rw);
  if (!image) {
    error = "cannot read " + svg.string() + ": " + IMG_GetError();
  } else if (image->w < 1 || image->h < 1) {
    error = svg.string() + " has no width or height";
    image.reset();
  }
  return image;
}

// A PNG that decodes about three times as fast for a few per cent more
// bytes: rows unfiltered, the fastest compression.
std::optional<std::string> save_fast_png(SDL_Surface* image, const std::filesystem::path& out) {
  Surface rgba(SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return "cannot convert the picture for " + out.string() + ": " + SDL_GetError();
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(rgba->w);
  png.height = static_cast<png_uint_32>(rgba->h);
  png.format = PNG_FORMAT_RGBA;
  png.flags = PNG_IMAGE_FLAG_FAST;
  if (png_image_write_to_file(&png, out.string().c_str(), 0, rgba->pixels, rgba->pitch, nullptr))
    return std::nullopt;
  const std::string why = png.message;
  png_image_free(&png);
  return "cannot write " + out.string() + ": " + why;
}

// `fast`: a PNG written to decode fast.
std::optional<std::string> save(SDL_Surface* image, const std::filesystem::path& out, Format format,
                                bool fast) {
  std::error_code ec;
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  if (ec) return "cannot create " + out.parent_path().string() + ": " + ec.message();
  if (format == Format::png && fast) return save_fast_png(image, out);
  const int rc = format == Format::png ? IMG_SavePNG(image, out.string().c_str())
                                       : IMG_SaveJPG(image, out.string().c_str(), kJpegQuality);
  if (rc != 0) return "cannot write " + out.string() + ": " + IMG_GetError();
  return std::nullopt;
}

// Rasterizes at the SVG's own size, then, with `densities`, the smaller
// copies, every PNG of them written to decode fast.
std::optional<std::string> rasterize(const std::filesystem::path& svg,
                                     const std::filesystem::path& out, bool densities) {
  const auto format = format_of(out);
  if (!format) return "unsupported output type: " + out.string() + " (use .png or .jpg)";
  std::string error;
  Surface image = load_svg(svg, 0, error);
  if (!image) return error;
  if (auto failed = save(image.get(), out, *format, densities)) return failed;
  if (!densities) return std::nullopt;
  const int own = image->w;
  // The densities below the art's own, as phones name them: 2x, 1.5x and 1x of 3x.
  for (const auto& [num, den] : {std::pair{2, 3}, std::pair{1, 2}, std::pair{1, 3}}) {
    const int width = (own * num + den / 2) / den;
    if (width < 1) continue;
    Surface copy = load_svg(svg, width, error);
    if (!copy) return error;
    if (auto failed = save(copy.get(), sized_copy_name(out, copy->w, copy->h), *format, true))
      return failed;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> rasterize_svg(const std::filesystem::path& svg,
                                         const std::filesystem::path& out) {
  return rasterize(svg, out, false);
}

std::optional<std::string> rasterize_svg_densities(const std::filesystem::path& svg,
                                                   const std::filesystem::path& out) {
  return rasterize(svg, out, true);
}

std::filesystem::path sized_copy_name(const std::filesystem::path& out, int w, int h) {
  std::filesystem::path copy = out;
  copy.replace_filename(out.stem().string() + "." + std::to_string(w) + "x" + std::to_string(h) +
                        out.extension().string());
  return copy;
}

}  // namespace gq::tools
