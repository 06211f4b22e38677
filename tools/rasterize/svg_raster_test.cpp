#include "svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

// SDL keeps the last error text in per-thread storage that the main thread never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so"; }

namespace fs = std::filesystem;
using gq::tools::rasterize_svg;
using gq::tools::rasterize_svg_densities;

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Reads a picture back as RGBA32 so that pixels can be compared.
Surface load_rgba(const fs::path& file) {
  Surface raw(IMG_Load(file.string().c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// True when the file holds the format that `is_format` (IMG_isPNG, IMG_isJPG) recognises.
bool file_is(const fs::path& file, int (*is_format)(SDL_RWops*)) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) return false;
  const bool yes = is_format(rw) != 0;
  SDL_RWclose(rw);
  return yes;
}

SDL_Color pixel(const SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  const Uint8* p = row + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

class RasterizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("gq_raster_" + std::to_string(std::random_device{}()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& text) {
    const fs::path file = dir_ / name;
    std::ofstream(file) << text;
    return file;
  }

  fs::path dir_;
};

// Red left half, transparent right half; the design space (viewBox) is twice the pixel size.
constexpr const char* kHalfRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 80 40">)"
    R"(<rect x="0" y="0" width="40" height="40" fill="#ff0000"/></svg>)";

TEST_F(RasterizeTest, PngHasTheSvgSizeAndKeepsTransparency) {
  const fs::path out = dir_ / "nested" / "folder" / "half.png";
  ASSERT_EQ(rasterize_svg(write("half.svg", kHalfRed), out), std::nullopt);

  EXPECT_TRUE(file_is(out, IMG_isPNG));
  const Surface png = load_rgba(out);
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 40);
  EXPECT_EQ(png->h, 20);
  const SDL_Color left = pixel(png.get(), 10, 10);
  EXPECT_EQ(left.r, 255);
  EXPECT_EQ(left.g, 0);
  EXPECT_EQ(left.a, 255);
  EXPECT_EQ(pixel(png.get(), 30, 10).a, 0);
}

TEST_F(RasterizeTest, JpegIsWrittenForJpgNames) {
  const fs::path out = dir_ / "half.jpg";
  ASSERT_EQ(rasterize_svg(write("half.svg", kHalfRed), out), std::nullopt);

  EXPECT_TRUE(file_is(out, IMG_isJPG));
  const Surface jpg = load_rgba(out);
  ASSERT_TRUE(jpg) << IMG_GetError();
  EXPECT_EQ(jpg->w, 40);
  EXPECT_EQ(jpg->h, 20);
  EXPECT_GT(pixel(jpg.get(), 10, 10).r, 200);
}

TEST_F(RasterizeTest, DensityCopiesAreDrawnAtTheirOwnSizeBesideThePicture) {
  const fs::path out = dir_ / "half.png";
  // Of sides that 2/3, 1/2 and 1/3 divide.
  const char* half_red =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30" viewBox="0 0 60 30">)"
      R"(<rect x="0" y="0" width="30" height="30" fill="#ff0000"/></svg>)";
  ASSERT_EQ(rasterize_svg_densities(write("half.svg", half_red), out), std::nullopt);
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{60, 30}, Size{40, 20}, Size{30, 15}, Size{20, 10}}) {
    const fs::path file = size.w == 60 ? out : gq::tools::sized_copy_name(out, size.w, size.h);
    const Surface png = load_rgba(file);
    ASSERT_TRUE(png) << file;
    EXPECT_EQ(png->w, size.w) << file;
    EXPECT_EQ(png->h, size.h) << file;
    EXPECT_EQ(pixel(png.get(), size.w / 4, size.h / 2).r, 255) << file;
    EXPECT_EQ(pixel(png.get(), size.w * 3 / 4, size.h / 2).a, 0) << file;
  }
  EXPECT_EQ(gq::tools::sized_copy_name(dir_ / "a.b.jpg", 7, 9), dir_ / "a.b.7x9.jpg");
}

TEST_F(RasterizeTest, BadInputIsReportedAndWritesNothing) {
  struct Case {
    std::string name;
    fs::path in;
    std::string out;
  };
  const Case cases[] = {
      {"missing file", dir_ / "absent.svg", "absent.png"},
      {"not an svg", write("note.svg", "just some words"), "note.png"},
      {"broken svg", write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\""), "b.png"},
      {"unknown output type", write("ok.svg", kHalfRed), "ok.bmp"},
  };
  for (const auto& c : cases) {
    const fs::path out = dir_ / "out" / c.out;
    const auto error = rasterize_svg(c.in, out);
    ASSERT_TRUE(error.has_value()) << c.name;
    EXPECT_FALSE(error->empty()) << c.name;
    EXPECT_FALSE(fs::exists(out)) << c.name;
  }
}

// The progress-bar mask is scaled by width / 779.72 and height / 52.52 of the bar, so its pixel
// size must be those numbers (within a pixel), with the visible part inside a dark border.
TEST_F(RasterizeTest, BarMaskFitsTheMaskArithmetic) {
  const fs::path out = dir_ / "bar_xp_mask.png";
  ASSERT_EQ(rasterize_svg(fs::path(GQ_ART_DIR) / "img/basic/bar_xp_mask.svg", out), std::nullopt);

  const Surface mask = load_rgba(out);
  ASSERT_TRUE(mask);
  EXPECT_LE(std::abs(mask->w - 779.72), 1.0);
  EXPECT_LE(std::abs(mask->h - 52.52), 1.0);
  EXPECT_EQ(pixel(mask.get(), mask->w / 2, mask->h / 2).r, 255);
  EXPECT_EQ(pixel(mask.get(), 0, 0).r, 0);
  EXPECT_EQ(pixel(mask.get(), mask->w - 1, mask->h - 1).r, 0);
}

}  // namespace
