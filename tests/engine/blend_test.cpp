// Rows blended by the engine itself must give the renderer's own bytes.
#include "engine/internal/blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace gq::engine {
namespace {

// Random pixels over random pixels, in blocks of every width up to a few
// vector steps and rows that do not start where the last one ended; clear
// and opaque source pixels come often, as at the edges of texts.
TEST(Blend, RowsBlendAsTheRendererBlendsThem) {
  std::mt19937 random(13);
  auto alpha = [&] {
    const unsigned pick = random() % 8;
    return pick == 0 ? 0u : pick == 1 ? 255u : random() % 256;
  };
  for (int w = 1; w <= 19; ++w) {
    const int h = 3, pad = 5;
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormat(0, w + pad, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, w + pad, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, w + pad, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(source && ours && sdls) << SDL_GetError();
    for (int round = 0; round < 200; ++round) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w + pad; ++x) {
          auto at = [&](SDL_Surface* s) {
            return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
          };
          *at(source) = alpha() << 24 | (random() & 0xffffff);
          *at(ours) = *at(sdls) = random();
        }
      SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
      SDL_Rect from{pad, 0, w, h}, to{1, 0, w, h};
      ASSERT_EQ(SDL_BlitSurface(source, &from, sdls, &to), 0) << SDL_GetError();
      blend_argb(static_cast<const Uint32*>(source->pixels) + pad, source->pitch,
                 static_cast<Uint32*>(ours->pixels) + 1, ours->pitch, w, h);
      ASSERT_EQ(std::memcmp(ours->pixels, sdls->pixels, static_cast<size_t>(ours->pitch) * h), 0)
          << "width " << w << ", round " << round;
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdls);
  }
}

}  // namespace
}  // namespace gq::engine
