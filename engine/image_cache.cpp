#include <SDL_image.h>

#include "engine/internal/image_cache.h"

namespace gq::engine {

ImageCache::~ImageCache() {
  for (auto& [path, surface] : surfaces_) SDL_FreeSurface(surface);
}

SDL_Surface* ImageCache::get(const std::string& full_path) {
  if (auto it = surfaces_.find(full_path); it != surfaces_.end()) return it->second;
  SDL_Surface* raw = IMG_Load(full_path.c_str());
  if (!raw) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!argb) return nullptr;
  surfaces_.emplace(full_path, argb);
  return argb;
}

bool ImageCache::decodes(const std::string& full_path) {
  if (surfaces_.count(full_path)) return true;
  SDL_Surface* raw = IMG_Load(full_path.c_str());
  if (!raw) return false;
  SDL_FreeSurface(raw);
  return true;
}

size_t ImageCache::bytes() const {
  size_t total = 0;
  for (const auto& [path, surface] : surfaces_)
    total += static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h);
  return total;
}

}  // namespace gq::engine
