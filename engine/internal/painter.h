// Draws the stage with an SDL renderer: the window's, or a software
// renderer on a surface for offscreen pictures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/display.h"
#include "engine/files.h"
#include "engine/fonts.h"
#include "engine/internal/image_cache.h"

namespace gq::engine {

// Where a node is drawn: its centre on the target, scale, rotation, opacity.
struct Place {
  double cx = 0, cy = 0, sx = 1, sy = 1, rotation = 0, alpha = 1;
};

struct PaintSources {
  Fonts& fonts;
  const Resources& resources;
  const Documents& documents;
  ImageCache& images;
};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, const PaintSources& sources);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears to black and draws every shown node, bottom to top.
  void paint(const Stage& stage);

 private:
  struct Cached {
    std::uint64_t revision = UINT64_MAX;
    SDL_Texture* fill = nullptr;  // borrowed from textures_
    SDL_Texture* normal = nullptr;
    SDL_Texture* pressed = nullptr;
    SDL_Texture* sheet = nullptr;
    SDL_Texture* text = nullptr;    // owned
    SDL_Texture* masked = nullptr;  // owned
    int masked_frame = -1;
  };

  void draw(const Stage& stage, const Node& node, const Place& place);
  void draw_content(const Stage& stage, const Node& node, Cached& c, const Place& place);
  void draw_masked(const Stage& stage, const Node& node, Cached& c, const Place& place);
  Cached& cached(const Node& node);
  std::optional<std::string> locate(const Picture& picture) const;
  SDL_Texture* picture(const Picture& picture);
  SDL_Texture* text_texture(const Node& node);
  void fill_quad(double w, double h, Colour colour, const Place& place);
  void texture_quad(SDL_Texture* texture, const SDL_Rect* source, double w, double h, Colour tint,
                    const Place& place);
  void rounded(const Node& node, const Place& place);

  SDL_Renderer* renderer_;
  PaintSources sources_;
  std::map<std::string, SDL_Texture*> textures_;  // by path on disk
  std::unordered_map<NodeId, Cached> nodes_;
};

}  // namespace gq::engine
